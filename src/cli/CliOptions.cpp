#include "CliOptions.h"

#include "app/InstagramListing.h"
#include "net/login/BrowserProfiles.h"
#include "settings/SettingsBlock.h"
#include "sources/InstagramAccount.h"
#include "sources/PostFilter.h"

#include <QHash>
#include <QUrl>

#include <functional>
#include <limits>

const char* const kCliUsage =
    "Usage: kestrel-cli [OPTION]... ADDRESS...\n"
    "Lists every Instagram account ADDRESS and downloads its pictures.\n"
    "ADDRESS is an account or post address, or an account NAME (or @NAME).\n"
    "\n"
    "  --profile DIR          start-up folder (soft.dat, the extended INI file, tmp/);\n"
    "                         default: the program's folder when it holds soft.dat or\n"
    "                         the INI file, else $XDG_DATA_HOME/Kestrel\n"
    "  --save DIR             save folder\n"
    "  --threads N            parallel downloads (1-15)\n"
    "  --timeout S            download time-out in seconds (>= 10)\n"
    "  --min-kb K, --max-kb K picture size limits in KB (0 = no limit)\n"
    "  --naming desc|seq|url  name pictures by caption, number or address\n"
    "  --folder album|none    one folder per album, or none\n"
    "  --prefix T, --suffix T, --find T, --replace T,\n"
    "  --folder-prefix T, --folder-suffix T   naming texts (at most 38 characters)\n"
    "  --[no-]fix-format, --[no-]fix-order, --[no-]original-names,\n"
    "  --[no-]list-only, --[no-]skip-downloaded   option bits\n"
    "  --web-host HOST, --photo-host HOST       hosts of the account pages and pictures\n"
    "  --listing legacy|api|auto   list through the legacy media pages, the web API,\n"
    "                         or the web API when the legacy pages yield nothing\n"
    "  --api-base URL         base of the web API addresses (https://www.instagram.com);\n"
    "                         the app interface's too, unless --app-base is given\n"
    "  --app-base URL         base of the app interface (https://i.instagram.com)\n"
    "  --include KINDS        what an account address brings in, comma-separated:\n"
    "                         posts,stories,highlights,reels,tagged,avatar (posts)\n"
    "  --[no-]videos          download videos too, or pictures only\n"
    "  --[no-]archive         keep each album folder's record of its pictures and\n"
    "                         download only what it does not hold (on by default)\n"
    "  --since DATE, --until DATE   only the posts from DATE on, or up to DATE\n"
    "                         (YYYY-MM-DD in UTC, the whole day, or an ISO time)\n"
    "  --max-posts N          only the N newest posts of each album (0 = all)\n"
    "  --cookies FILE         load a Netscape cookies.txt for this run\n"
    "  --cookies-from-browser BROWSER[+KEYRING][:PROFILE]\n"
    "                         take the Instagram login of firefox, chromium or chrome\n"
    "                         (KEYRING: gnome-keyring, kwallet or basictext; PROFILE:\n"
    "                         a profile's name or folder)\n"
    "  --[no-]login           use the login stored by the login window of this\n"
    "                         settings folder (the default), or run without a login\n"
    "  --save-settings        store the overrides in soft.dat\n"
    "  --print-settings       print the effective settings and exit\n"
    "  --check-service ADDRESS  ask every Instagram listing route once for that\n"
    "                         account and print one line per route (exit 0 when a\n"
    "                         lookup and a feed route answered with posts)\n"
    "  --check-limit S        seconds the check may take in all (1-3600; default:\n"
    "                         [Instagram] 检测时限 of the extended INI file, or 120)\n"
    "  --quiet                no progress output\n"
    "  --json                 one JSON object a line on standard output for every album,\n"
    "                         picture and the run's summary (messages stay on standard error)\n"
    "  --lang zh|en           language of the messages for this run (default: the\n"
    "                         one chosen in the window, kept in the extended INI file)\n"
    "  -h, --help             print this help and exit\n"
    "  -V, --version          print the version and exit\n"
    "\n"
    "Ctrl-C stops the run (a second Ctrl-C ends it at once).\n"
    "Exit status: 0 all pictures written, 1 some failed, an album could not be\n"
    "listed in full or a login is needed, 2 bad usage or save path, 130 stopped by\n"
    "Ctrl-C (SIGINT), 143 stopped by SIGTERM.\n";

namespace {

// Keys are the names without "--" and "no-". The caller takes constFind and constEnd from two
// separate calls, which is valid only because both return the same static hash; returning it by
// value would compare iterators of different objects.
const QHash<QString, std::uint16_t>& OptionBits() {
    static const QHash<QString, std::uint16_t> bits = {
        {QStringLiteral("fix-format"), OPT_FIX_FORMAT},
        {QStringLiteral("fix-order"), OPT_FIX_ORDER},
        {QStringLiteral("original-names"), OPT_ORIGINAL_NAMES},
        {QStringLiteral("list-only"), OPT_LIST_ONLY},
        {QStringLiteral("skip-downloaded"), OPT_SKIP_DOWNLOADED},
    };
    return bits;
}

// An http or https address with a host and nothing after its path.
bool IsApiBase(const QString& text) {
    const QUrl url(text, QUrl::StrictMode);
    const QString scheme = url.scheme();
    return url.isValid() && (scheme == u"http" || scheme == u"https") && !url.host().isEmpty() &&
           !url.hasQuery() && !url.hasFragment() && url.userInfo().isEmpty();
}

} // namespace

std::optional<ST_CLIOPTIONS> ParseCliOptions(const QStringList& arguments, QString& error) {
    ST_CLIOPTIONS options;
    using Setter = std::function<bool(const QString&)>;
    auto text = [](std::optional<QString>& field) {
        return Setter([&field](const QString& value) {
            field = value;
            return true;
        });
    };
    // Hosts become part of every address: a host and a port, nothing else.
    auto host = [](std::optional<QString>& field) {
        return Setter([&field](const QString& value) {
            if (!IsHostAndPort(value))
                return false;
            field = value;
            return true;
        });
    };
    // What a refused value should have been, or why it cannot be, for the
    // error line.
    QString refusedRange;
    QString refusedReason;
    const QHash<QString, Setter> valued = {
        {QStringLiteral("profile"),
         [&](const QString& v) {
             options.profile = v;
             return true;
         }},
        {QStringLiteral("save"),
         [&](const QString& v) {
             options.save = v;
             return true;
         }},
        {QStringLiteral("threads"), text(options.threads)},
        {QStringLiteral("timeout"), text(options.timeout)},
        {QStringLiteral("min-kb"), text(options.minKB)},
        {QStringLiteral("max-kb"), text(options.maxKB)},
        {QStringLiteral("prefix"), text(options.prefix)},
        {QStringLiteral("suffix"), text(options.suffix)},
        {QStringLiteral("find"), text(options.find)},
        {QStringLiteral("replace"), text(options.replace)},
        {QStringLiteral("folder-prefix"), text(options.folderPrefix)},
        {QStringLiteral("folder-suffix"), text(options.folderSuffix)},
        {QStringLiteral("web-host"), host(options.webHost)},
        {QStringLiteral("photo-host"), host(options.photoHost)},
        {QStringLiteral("listing"),
         [&](const QString& v) {
             static const QHash<QString, int> methods = {
                 {QStringLiteral("legacy"), LIST_METHOD_LEGACY},
                 {QStringLiteral("api"), LIST_METHOD_API},
                 {QStringLiteral("auto"), LIST_METHOD_AUTO}};
             if (!methods.contains(v))
                 return false;
             options.listing = methods.value(v);
             return true;
         }},
        {QStringLiteral("api-base"),
         [&](const QString& v) {
             if (!IsApiBase(v))
                 return false;
             options.apiBase = v;
             return true;
         }},
        {QStringLiteral("since"),
         [&](const QString& v) {
             options.since = ParsePostTime(v, false);
             return options.since.has_value();
         }},
        {QStringLiteral("until"),
         [&](const QString& v) {
             options.until = ParsePostTime(v, true);
             return options.until.has_value();
         }},
        {QStringLiteral("max-posts"),
         [&](const QString& v) {
             constexpr int most = std::numeric_limits<int>::max();
             bool ok = false;
             const int posts = v.toInt(&ok);
             if (!ok || posts < 0) {
                 refusedRange = QStringLiteral("a whole number from 0 to %1").arg(most);
                 return false;
             }
             options.maxPosts = posts;
             return true;
         }},
        {QStringLiteral("app-base"),
         [&](const QString& v) {
             if (!IsApiBase(v))
                 return false;
             options.appBase = v;
             return true;
         }},
        {QStringLiteral("include"),
         [&](const QString& v) {
             options.include = ParseIncludedKinds(v);
             if (!options.include)
                 refusedRange = QStringLiteral("a comma-separated list of %1")
                                    .arg(IncludedKindsText(EveryIncludedKind()));
             return options.include.has_value();
         }},
        {QStringLiteral("cookies"),
         [&](const QString& v) {
             options.cookies = v;
             return true;
         }},
        {QStringLiteral("cookies-from-browser"),
         [&](const QString& v) {
             if (!ParseBrowserChoice(v, refusedReason))
                 return false;
             options.cookiesFromBrowser = v;
             return true;
         }},
        {QStringLiteral("check-service"),
         [&](const QString& v) {
             if (v.trimmed().isEmpty())
                 return false;
             options.checkService = v;
             return true;
         }},
        {QStringLiteral("check-limit"), text(options.checkLimit)},
        {QStringLiteral("lang"),
         [&](const QString& v) {
             options.language = ParseInterfaceLanguage(v);
             return options.language.has_value();
         }},
        {QStringLiteral("naming"),
         [&](const QString& v) {
             static const QHash<QString, std::uint8_t> modes = {
                 {QStringLiteral("desc"), NAMING_DESCRIPTION},
                 {QStringLiteral("seq"), NAMING_SEQUENCE},
                 {QStringLiteral("url"), NAMING_ADDRESS}};
             if (!modes.contains(v))
                 return false;
             options.naming = modes.value(v);
             return true;
         }},
        {QStringLiteral("folder"),
         [&](const QString& v) {
             if (v == QLatin1StringView("album"))
                 options.folder = FOLDER_PER_ALBUM;
             else if (v == QLatin1StringView("none"))
                 options.folder = FOLDER_NONE;
             else
                 return false;
             return true;
         }},
    };
    const QHash<QString, bool*> flags = {
        {QStringLiteral("save-settings"), &options.saveSettings},
        {QStringLiteral("print-settings"), &options.printSettings},
        {QStringLiteral("quiet"), &options.quiet},
        {QStringLiteral("json"), &options.json},
        {QStringLiteral("help"), &options.help},
        {QStringLiteral("version"), &options.version},
    };

    bool onlyAddresses = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        if (!onlyAddresses && argument == QLatin1StringView("-h")) {
            options.help = true;
            continue;
        }
        if (!onlyAddresses && argument == QLatin1StringView("-V")) {
            options.version = true;
            continue;
        }
        if (onlyAddresses || !argument.startsWith(QLatin1StringView("--"))) {
            options.addresses.append(argument);
            continue;
        }
        if (argument == QLatin1StringView("--")) {
            onlyAddresses = true;
            continue;
        }
        QString name = argument.mid(2);
        std::optional<QString> inlineValue;
        if (const qsizetype equals = name.indexOf(QLatin1Char('=')); equals >= 0) {
            inlineValue = name.mid(equals + 1);
            name.truncate(equals);
        }
        if (const auto setter = valued.constFind(name); setter != valued.constEnd()) {
            QString value;
            if (inlineValue) {
                value = *inlineValue;
            } else if (i + 1 < arguments.size()) {
                value = arguments.at(++i);
            } else {
                error = QStringLiteral("option --%1 needs a value").arg(name);
                return std::nullopt;
            }
            if (!(*setter)(value)) {
                error = QStringLiteral("invalid value for --%1: %2").arg(name, value);
                if (!refusedRange.isEmpty())
                    error += QStringLiteral(" (must be %1)").arg(refusedRange);
                if (!refusedReason.isEmpty())
                    error += QStringLiteral(": ") + refusedReason;
                return std::nullopt;
            }
            continue;
        }
        if (inlineValue) {
            error = QStringLiteral("option --%1 takes no value").arg(name);
            return std::nullopt;
        }
        if (const auto flag = flags.constFind(name); flag != flags.constEnd()) {
            **flag = true;
            continue;
        }
        if (name == QLatin1StringView("login") || name == QLatin1StringView("no-login")) {
            options.noLogin = name == QLatin1StringView("no-login");
            continue;
        }
        if (name == QLatin1StringView("videos") || name == QLatin1StringView("no-videos")) {
            options.videos = name == QLatin1StringView("videos");
            continue;
        }
        if (name == QLatin1StringView("archive") || name == QLatin1StringView("no-archive")) {
            options.archive = name == QLatin1StringView("archive");
            continue;
        }
        const bool negated = name.startsWith(QLatin1StringView("no-"));
        const QString bitName = negated ? name.mid(3) : name;
        if (const auto bit = OptionBits().constFind(bitName); bit != OptionBits().constEnd()) {
            if (negated) {
                options.optionsCleared |= *bit;
                options.optionsSet &= static_cast<std::uint16_t>(~*bit);
            } else {
                options.optionsSet |= *bit;
                options.optionsCleared &= static_cast<std::uint16_t>(~*bit);
            }
            continue;
        }
        error = QStringLiteral("unknown option %1").arg(argument);
        return std::nullopt;
    }
    if (options.since && options.until && *options.since > *options.until) {
        error = QStringLiteral("--since is later than --until");
        return std::nullopt;
    }
    if (int(!options.cookies.isEmpty()) + int(!options.cookiesFromBrowser.isEmpty()) +
            int(options.noLogin) >
        1) {
        error =
            QStringLiteral("--cookies, --cookies-from-browser and --no-login exclude each other");
        return std::nullopt;
    }
    return options;
}
