/*
 * Lays the parsed command line over the controller's settings, prints the settings in force and
 * records a run's addresses in the history. Overrides travel by two routes: download parameters,
 * naming texts and option bits are edited into the settings block, while hosts, listing, post
 * filter and the like go into a callback handed to the controller. Everything that can be refused
 * is checked before the first edit, so a refused command line leaves the controller's settings as
 * they were.
 */
#include "CliSettings.h"

#include "app/InstagramListing.h"
#include "app/InterfaceTranslation.h"
#include "app/KestrelController.h"
#include "app/LoginSession.h"
#include "app/ParameterCheck.h"
#include "settings/SettingsStore.h"

#include <QCoreApplication>
#include <QDir>

namespace {

// Taking the array by reference keeps its size N in the type. An absent option leaves the field
// alone, while a present but empty one is still passed on, so an empty argument replaces the
// earlier text.
template <std::size_t N> void Override(char16_t (&field)[N], const std::optional<QString>& value) {
    if (value)
        SetFixedText(field, value->left(NAMING_TEXT_MAX)); // as the naming dialog keeps them
}

} // namespace

bool ApplyCliSettings(const ST_CLIOPTIONS& options, CKestrelController& controller,
                      QString& error) {
    const SettingsBlock current = controller.Settings();
    const DownSettings& down = current.down[SOURCE_INSTAGRAM];
    // Gives the option's text as typed, or the current number as text, so the check sees four
    // complete values. With only threads given as 8 and a current timeout of 30, it gets "8" and
    // "30".
    const auto pick = [](const std::optional<QString>& value, std::uint16_t now) {
        return value ? *value : QString::number(now);
    };
    ST_PARAMETERREFUSAL refusal;
    const std::optional<DownSettings> checked = CheckDownSettings(
        pick(options.threads, down.threads), pick(options.timeout, down.timeoutSec),
        pick(options.minKB, down.minSizeKB), pick(options.maxKB, down.maxSizeKB), refusal);
    if (!checked) {
        // Indexed by refusal.parameter, so the order here must match that enum; a reordered or
        // added parameter would otherwise name the wrong option or read past the end.
        static const char* const kOptionNames[] = {"--threads", "--timeout", "--min-kb",
                                                   "--max-kb"};
        error = ParameterRefusalText(
            refusal, QString::fromLatin1(kOptionNames[static_cast<int>(refusal.parameter)]));
        return false;
    }
    // Converted up here and not inside the callback below, because only at this point can a bad
    // number still end the call before anything is edited.
    std::optional<std::uint32_t> checkLimit;
    if (options.checkLimit) {
        checkLimit = CheckWholeNumber(*options.checkLimit, kServiceCheckLimitMinSec,
                                      kServiceCheckLimitMaxSec, refusal);
        if (!checkLimit) {
            error = ParameterRefusalText(refusal, QStringLiteral("--check-limit"));
            return false;
        }
    }
    controller.EditSettings(
        [&](SettingsBlock& block) {
            // Replaces the slot's download parameters as a whole, which is why the ones not given
            // were filled in from the current values above.
            block.down[SOURCE_INSTAGRAM] = *checked;
            SaveSettings& save = block.save[SOURCE_INSTAGRAM];
            Override(save.prefix, options.prefix);
            Override(save.suffix, options.suffix);
            Override(save.findList, options.find);
            Override(save.replaceList, options.replace);
            Override(save.folderPrefix, options.folderPrefix);
            Override(save.folderSuffix, options.folderSuffix);
            if (options.naming)
                save.namingMode = *options.naming;
            if (options.folder)
                save.folderMode = *options.folder;
            // Bits are switched on first and off second, so a bit named in both masks ends up off.
            // For example 0x0005 with 0x0002 set and 0x0001 cleared gives 0x0007, then 0x0006. The
            // cast is needed because the operators work on int.
            save.options = static_cast<std::uint16_t>((save.options | options.optionsSet) &
                                                      ~options.optionsCleared);
        },
        false);

    // These locals keep the callback small: with [=], naming options itself would copy the whole
    // struct, cookies included. The callback owns its copies, so it stays valid after this
    // function has returned.
    const std::optional<QString> webHost = options.webHost;
    const std::optional<QString> photoHost = options.photoHost;
    const std::optional<int> listing = options.listing;
    const std::optional<QString> apiBase = options.apiBase;
    const std::optional<bool> videos = options.videos;
    const std::optional<bool> archive = options.archive;
    const std::optional<qint64> since = options.since;
    const std::optional<qint64> until = options.until;
    const std::optional<int> maxPosts = options.maxPosts;
    const std::optional<QString> appBase = options.appBase;
    const std::optional<IncludedKinds> include = options.include;
    controller.SetExtendedOverrides([=](ExtendedSettings& extended) {
        if (webHost)
            extended.instagramWebHost = *webHost;
        if (photoHost)
            extended.instagramPhotoHost = *photoHost;
        if (listing)
            extended.instagramListMethod = *listing;
        // A new base given without appBase also empties the app address in the next step, so an
        // address from the settings doesn't stay paired with the new base.
        if (apiBase)
            extended.instagramApiAddress = *apiBase;
        // One address serves both interfaces unless the app's is given.
        if (apiBase || appBase)
            extended.instagramAppAddress = appBase.value_or(QString());
        if (include)
            extended.includedKinds = *include;
        if (videos)
            extended.instagramDownloadVideos = *videos;
        if (archive)
            extended.downloadArchive = *archive;
        // Each end of the window is overridden separately; giving only since keeps the until that
        // is already in the filter.
        if (since)
            extended.postFilter.since = since;
        if (until)
            extended.postFilter.until = until;
        if (maxPosts)
            extended.postFilter.maxPosts = *maxPosts;
        if (checkLimit)
            extended.serviceCheckLimitSec = int(*checkLimit);
    });
    // Has to come after the callback is registered, since an earlier refresh could not take the
    // overrides in.
    controller.RefreshExtendedSettings();
    return true;
}

QString FormatSettings(CKestrelController& controller, const CLoginSession& login) {
    // Refreshed before the two copies are taken, so that the printout shows the extended settings
    // as they now stand.
    controller.RefreshExtendedSettings();
    const SettingsBlock block = controller.Settings();
    const DownSettings& down = block.down[SOURCE_INSTAGRAM];
    const SaveSettings& save = block.save[SOURCE_INSTAGRAM];
    const ExtendedSettings extended = controller.Extended();
    QString out;
    const auto line = [&out](const char* key, const QString& value) {
        out += QLatin1StringView(key) + QLatin1Char('=') + value + QLatin1Char('\n');
    };
    // Cleaning resolves dots and doubled separators before the platform's own separators go in:
    // a/./b/../c becomes a/c, or a\c on Windows.
    line("profile", QDir::toNativeSeparators(QDir::cleanPath(controller.StartupFolder())));
    line("threads", QString::number(down.threads));
    line("timeout", QString::number(down.timeoutSec));
    line("min_kb", QString::number(down.minSizeKB));
    line("max_kb", QString::number(down.maxSizeKB));
    line("prefix", FixedText(save.prefix));
    line("suffix", FixedText(save.suffix));
    line("find", FixedText(save.findList));
    line("replace", FixedText(save.replaceList));
    line("folder_prefix", FixedText(save.folderPrefix));
    line("folder_suffix", FixedText(save.folderSuffix));
    line("naming", QString::number(save.namingMode));
    line("folder", QString::number(save.folderMode));
    // Padded to four hex digits, so an options value of 6 prints as 0x0006.
    line("options", QStringLiteral("0x%1").arg(save.options, 4, 16, QLatin1Char('0')));
    line("web_host", extended.instagramWebHost);
    line("photo_host", extended.instagramPhotoHost);
    line("picture_mode", QString::number(extended.instagramPictureMode));
    line("listing", QString::number(extended.instagramListMethod));
    line("api_base", extended.instagramApiAddress);
    // Printed through the helper and not from the raw field, because the field is empty after an
    // override that gave only the web base.
    line("app_base", AppInterfaceAddress(extended));
    line("include", IncludedKindsText(extended.includedKinds));
    line("videos", extended.instagramDownloadVideos ? QStringLiteral("1") : QStringLiteral("0"));
    // The cast drops fractions of a second, so a wait of 1500 ms would print as 1.
    line("rate_wait", QString::number(std::chrono::duration_cast<std::chrono::seconds>(
                                          ApiPacingFrom(extended).rateLimitFirstWait)
                                          .count()));
    // Added without the helper, so this text must bring its own keys and its final line break, or
    // the language line would run on from it.
    out += login.SettingLines();
    line("lang", InterfaceLanguageCode(InterfaceLanguageInUse()));
    return out;
}

void KeepAddressHistory(CKestrelController& controller, const QStringList& addresses) {
    if (controller.Albums().Count() <= 0)
        return;
    const auto add = [&addresses](SettingsBlock& block) {
        bool added = false;
        // The call stands left of the || so that it runs for every address. The other way round,
        // the first address added would short-circuit the rest and they would be missing from the
        // history.
        for (const QString& address : addresses)
            added = AddHistory(HISTORY_ADDRESS, block, address.trimmed()) || added;
        return added;
    };
    // The run keeps its own block, which may hold this run's overrides; only
    // the history goes to soft.dat, as the window's list job keeps it.
    controller.EditSettings([&add](SettingsBlock& block) { add(block); }, false);
    SettingsBlock stored{};
    LoadSettings(controller.StartupFolder(), stored);
    // The file is rewritten only if at least one address was reported as added to the stored
    // block.
    if (add(stored))
        SaveSettingsFile(controller.StartupFolder(), stored);
}
