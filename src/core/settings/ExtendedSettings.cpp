/*
 * Turns the extended INI file into one ExtendedSettings record, changes single keys in that file,
 * and derives the app interface's base address. Reading starts from the record's built-in defaults
 * and lets each key override its field only when the value is usable; several refused values leave
 * a message in problems, which callers can show. Writing does not go through CIni's parsed form:
 * it edits the decoded lines, so comments, blank lines and unknown keys survive. Both sides use
 * the same path function and the same decoder, and match names without regard to letter case.
 */
#include "settings/ExtendedSettings.h"
#include "util/FolderFiles.h"

#include "settings/Ini.h"
#include "sources/AccountIdCache.h"
#include "sources/InstagramAccount.h"
#include "sources/api/InstagramApiJson.h"
#include "sources/api/QueryIdCache.h"
#include "util/FileHelpers.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QUrl>

#include <optional>

#include <algorithm>
#include <limits>

using namespace Qt::StringLiterals;

namespace {

// The first matching prefix (case-sensitive) chooses the charset; any other
// text keeps the current value.
std::uint8_t EncodingFromText(const QString& text, std::uint8_t current) {
    // The spelling must match from the first character: "UTF8" selects UTF-8, while "utf8" and
    // "UTF-8" match nothing here and keep the current value.
    if (text.startsWith(u"UTF8"_s))
        return CHARSET_UTF8;
    if (text.startsWith(u"ANSI"_s))
        return CHARSET_ANSI;
    if (text.startsWith(u"AUTO"_s))
        return CHARSET_DETECT;
    if (text.startsWith(u"BIG5"_s))
        return CHARSET_BIG5;
    return current;
}

// Host names and addresses are useless empty: an empty value keeps the default.
QString NonEmptyText(const CIni& ini, const QString& section, const QString& key,
                     const QString& defaultText) {
    const QString text = ini.GetText(section, key, defaultText);
    return text.isEmpty() ? defaultText : text;
}

// An integer key as the field it fills can hold it: a number past the field's
// largest value keeps the current one, with a message naming the file, the
// key, the value and the range, rather than wrap or be cut.
class CNumberReader {
public:
    // Holds references to the INI reader and to the problem list, so both must outlive this
    // object. Only the file name, without its folder, goes into the messages.
    CNumberReader(const CIni& ini, const QString& path, QStringList& problems)
        : ini_(ini), fileName_(QFileInfo(path).fileName()), problems_(problems) {}

    // The key's number when it lies in minimum..maximum (by default all that
    // the field holds); otherwise current stays, and the problem names the
    // key, the value and the range.
    template <typename Field>
    Field Read(const QString& section, const QString& key, Field current, Field minimum = 0,
               Field maximum = std::numeric_limits<Field>::max()) const {
        // The current value doubles as the default, so a missing or empty key comes back unchanged
        // and raises no message as long as the field starts within its range.
        const quint32 value = ini_.GetInteger(section, key, static_cast<quint32>(current));
        // The range is checked on the full 32-bit number before the cast. For an 8-bit field "300"
        // is refused here; cast first, it would become 44 and look valid.
        if (value >= static_cast<quint32>(minimum) && value <= static_cast<quint32>(maximum))
            return static_cast<Field>(value);
        // Quotes the raw text of the key rather than the parsed number, so the user sees what was
        // typed: a word parses as 0 but is shown as the word.
        problems_.append(QCoreApplication::translate(
                             "ExtendedSettings", "%1：[%2] %3 须在 %4~%5 之间，不能是“%6”；仍用 %7")
                             .arg(fileName_, section, key)
                             .arg(static_cast<quint32>(minimum))
                             .arg(static_cast<quint32>(maximum))
                             .arg(ini_.GetText(section, key).trimmed())
                             .arg(current));
        return current;
    }

private:
    const CIni& ini_;
    QString fileName_;
    QStringList& problems_;
};

} // namespace

QString ExtendedSettingsFilePath(const QString& startupFolder) {
    return FileInFolder(startupFolder, u"下载器扩展设置.ini");
}

ExtendedSettings ReadExtendedSettings(const QString& startupFolder) {
    ExtendedSettings settings;
    // The cache paths come from the folder, not from the INI file, so they are set before the
    // early return and hold even when no INI file exists.
    settings.idCachePath = CAccountIdCache::FilePathIn(startupFolder);
    settings.queryIdCachePath = CQueryIdCache::FilePathIn(startupFolder);
    const QString path = ExtendedSettingsFilePath(startupFolder);
    if (!QFileInfo::exists(path))
        return settings;
    const CIni ini(path);

    const QString qzone = u"QQ空间"_s;
    settings.v2Encoding =
        EncodingFromText(ini.GetText(qzone, u"V2编码"_s, u"ANSI"_s), settings.v2Encoding);
    settings.v3Encoding =
        EncodingFromText(ini.GetText(qzone, u"V3编码"_s, u"ANSI"_s), settings.v3Encoding);
    // Appends to settings.problems directly; every ranged number below goes through it, which
    // keeps the messages in reading order.
    const CNumberReader number(ini, path, settings.problems);
    settings.originalNameMode = number.Read(qzone, u"取原始名方式"_s, settings.originalNameMode);

    const QString taobao = u"淘宝"_s;
    // Only the first character counts: a value beginning with 有 switches the price on, anything
    // else, including a missing key, switches it off.
    settings.priceInName =
        ini.GetText(taobao, u"图片名中是否有价格"_s, u"无"_s).startsWith(u'有') ? 1 : 0;
    // Needs no range check, since the field is as wide as the number GetInteger returns.
    settings.priceAdjustment = ini.GetInteger(taobao, u"价格增减"_s, settings.priceAdjustment);

    const QString instagram = u"Instagram"_s;
    settings.instagramPictureMode =
        number.Read(instagram, u"图片获取方式"_s, settings.instagramPictureMode);
    // The web host becomes part of every page address: anything but a host
    // and a port (a path, a query, a "#") would change which pages are asked for.
    if (const QString webHost =
            NonEmptyText(ini, instagram, u"网站主机"_s, settings.instagramWebHost);
        IsHostAndPort(webHost))
        settings.instagramWebHost = webHost;
    settings.instagramPhotoHost =
        NonEmptyText(ini, instagram, u"图片主机"_s, settings.instagramPhotoHost);
    settings.instagramListMethod =
        number.Read(instagram, u"列表方式"_s, settings.instagramListMethod);
    settings.instagramApiAddress =
        NonEmptyText(ini, instagram, u"接口地址"_s, settings.instagramApiAddress);
    // Read without the non-empty rule because empty has a meaning here: AppInterfaceAddress then
    // derives the address from the web API's host.
    settings.instagramAppAddress =
        ini.GetText(instagram, u"应用接口地址"_s, settings.instagramAppAddress).trimmed();
    // A word that names no kind keeps the kinds as they are, and says so:
    // the user meant to bring in something that would silently be missing.
    QString unknownKind;
    if (const std::optional<IncludedKinds> kinds =
            ParseIncludedKinds(ini.GetText(instagram, kIncludedKindsKey, QString()), &unknownKind);
        kinds) {
        settings.includedKinds = *kinds;
    } else if (!unknownKind.isEmpty()) {
        // includedKinds is still untouched at this point, so the last part of the message names
        // the kinds that really stay in use.
        settings.problems.append(
            QCoreApplication::translate("ExtendedSettings",
                                        "%1：[%2] %3 中的“%4”不是能下载的种类（可选 %5）；仍用 %6")
                .arg(QFileInfo(path).fileName(), instagram, kIncludedKindsKey, unknownKind,
                     IncludedKindsText(EveryIncludedKind()),
                     IncludedKindsText(settings.includedKinds)));
    }
    settings.pageIntervalMinSec =
        number.Read(instagram, u"翻页间隔最小"_s, settings.pageIntervalMinSec, 0, kLongestPauseSec);
    settings.pageIntervalMaxSec =
        number.Read(instagram, u"翻页间隔最大"_s, settings.pageIntervalMaxSec, 0, kLongestPauseSec);
    // Keeps the bounds in order by raising the upper one: a minimum of 30 with the default maximum
    // of 12 gives 30 and 30. Both were limited to kLongestPauseSec before, so the raised value
    // stays within it too.
    settings.pageIntervalMaxSec =
        std::max(settings.pageIntervalMaxSec, settings.pageIntervalMinSec);
    // Only the number 1 turns videos on, so 2 leaves them off.
    settings.instagramDownloadVideos = ini.GetInteger(instagram, kDownloadVideosKey, 0) == 1;
    // The opposite rule to the videos: on by default, and any number but 0 keeps it on. A word
    // such as "on" reads as 0 and turns it off.
    settings.downloadArchive = ini.GetInteger(instagram, kDownloadArchiveKey, 1) != 0;
    // Empty (or unreadable) keys leave the listing unfiltered.
    settings.postFilter.since = ParsePostTime(ini.GetText(instagram, u"起始日期"_s, {}), false);
    settings.postFilter.until = ParsePostTime(ini.GetText(instagram, u"截止日期"_s, {}), true);
    settings.postFilter.maxPosts =
        number.Read(instagram, u"最多帖子数"_s, settings.postFilter.maxPosts);
    // Each pair ties an INI key to the address of its field in settings, so one loop body can
    // check and store all the query ids.
    for (const auto& [key, field] :
         {std::pair{u"登录查询编号"_s, &settings.loggedInQueryDocId},
          std::pair{u"游客查询编号"_s, &settings.loggedOutQueryDocId},
          std::pair{u"帖子查询编号"_s, &settings.postQueryDocId},
          std::pair{u"精选列表查询编号"_s, &settings.highlightsTrayQueryDocId},
          std::pair{u"精选查询编号"_s, &settings.highlightsQueryDocId},
          std::pair{u"快拍查询编号"_s, &settings.storiesQueryDocId},
          std::pair{u"Reels查询编号"_s, &settings.reelsTabQueryDocId},
          std::pair{u"被标记查询编号"_s, &settings.taggedQueryDocId}}) {
        // The fields start empty, so a missing key yields an empty text and leaves its field empty
        // without a message.
        const QString docId = ini.GetText(instagram, key, *field).trimmed();
        if (IsPlainNumber(docId))
            *field = docId;
        else if (!docId.isEmpty())
            // A query id the service would never take: the id read from the
            // site's scripts (or the built-in one) is asked with instead.
            settings.problems.append(
                QCoreApplication::translate("ExtendedSettings",
                                            "%1：[%2] %3 须是一串数字，不能是“%4”；此项不用")
                    .arg(QFileInfo(path).fileName(), instagram, key, docId));
    }
    if (const QString staticHost =
            NonEmptyText(ini, instagram, u"静态主机"_s, settings.instagramStaticHost);
        IsHostAndPort(staticHost))
        settings.instagramStaticHost = staticHost;
    settings.rateLimitWaitSec =
        number.Read(instagram, u"限流等待"_s, settings.rateLimitWaitSec, 0, kLongestPauseSec);
    // The minimum of 1 means that 0, or a text without a leading digit, is reported and the
    // current limit stays.
    settings.instagramMaxPages =
        number.Read(instagram, u"最大页数"_s, settings.instagramMaxPages, 1);
    settings.serviceCheckLimitSec =
        number.Read(instagram, kServiceCheckLimitKey, settings.serviceCheckLimitSec,
                    kServiceCheckLimitMinSec, kServiceCheckLimitMaxSec);

    settings.speedFloorKBps = number.Read(u"下载"_s, u"最低速度"_s, settings.speedFloorKBps,
                                          kLowestSpeedFloorKBps, kHighestSpeedFloorKBps);

    const QString config = u"配置"_s;
    // Stored as written, still enciphered if it was. An empty server list and an empty host name
    // are both accepted, as together they mean working offline.
    settings.configServers = ini.GetText(config, u"服务器"_s, settings.configServers);
    settings.configServerHost = ini.GetText(config, u"服务器主机名"_s, settings.configServerHost);
    settings.configServerPath =
        NonEmptyText(ini, config, u"服务器路径"_s, settings.configServerPath);
    return settings;
}

namespace {

// The INI files we read are capped far below this.
constexpr qint64 kLargestIniFile = 1024 * 1024;

// Spaces around a name do not count, so "key = 1" in a hand-edited file is found as "key".
bool SameName(QStringView a, QStringView b) {
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

// The section name of a "[name]" line; nothing for any other line.
std::optional<QStringView> SectionOf(QStringView line) {
    // Text after the closing bracket is ignored: "[Instagram] note" gives "Instagram". The result
    // is a view into the line and is valid only while that line is unchanged.
    const QStringView trimmed = line.trimmed();
    if (!trimmed.startsWith(u'['))
        return std::nullopt;
    const qsizetype end = trimmed.indexOf(u']');
    if (end < 0)
        return std::nullopt;
    return trimmed.mid(1, end - 1);
}

} // namespace

// Works in one pass: replace the key's line in the first matching section, or else remember where
// a new line belongs. Section, key and value are written as given.
bool WriteExtendedSetting(const QString& startupFolder, const QString& section, const QString& key,
                          const QString& value) {
    const QString path = ExtendedSettingsFilePath(startupFolder);
    QString text;
    const QFileInfo info(path);
    if (info.exists()) {
        QFile file(path);
        // An existing file that cannot be read ends the call. Going on with an empty text would
        // replace the user's whole file with a single key.
        if (!info.isFile() || info.size() > kLargestIniFile || !file.open(QIODevice::ReadOnly))
            return false;
        text = CIni::DecodeText(file.readAll());
    }
    // Keeps the line ends the file already uses; a new or empty file gets CRLF.
    const QString newline = text.contains(u"\r\n"_s) || text.isEmpty() ? u"\r\n"_s : u"\n"_s;
    QStringList lines = text.split(newline);
    // A final line end leaves an empty last element after the split. It is dropped because the
    // join below adds one line end again; otherwise each write would add a blank line.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    const QString entry = key + u'=' + value;
    qsizetype sectionAt = -1;
    qsizetype insertAt = -1;
    bool inSection = false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (const auto name = SectionOf(lines.at(i))) {
            // The next header ends the search, so a later section of the same name is not looked
            // at, in line with CIni, where the first one wins.
            if (inSection)
                break;
            inSection = SameName(*name, section) && sectionAt < 0;
            if (inSection)
                sectionAt = insertAt = i;
            continue;
        }
        if (!inSection)
            continue;
        const qsizetype equals = lines.at(i).indexOf(u'=');
        // A line that starts with "=" has no key and is skipped.
        if (equals > 0 && SameName(QStringView(lines.at(i)).left(equals), key)) {
            lines[i] = entry;
            return ReplaceFileContents(path, (lines.join(newline) + newline).toUtf8());
        }
        // Tracks the last non-blank line of the section, so that a new key joins the others
        // instead of landing after the blank lines before the next header.
        if (!lines.at(i).trimmed().isEmpty())
            insertAt = i;
    }
    if (sectionAt < 0) {
        lines.append(u'[' + section + u']');
        lines.append(entry);
    } else {
        // With the header at 0, a key at 1, a blank line at 2 and the next header at 3, insertAt
        // is 1 and the entry goes in at 2, above the blank line.
        lines.insert(insertAt + 1, entry);
    }
    return ReplaceFileContents(path, (lines.join(newline) + newline).toUtf8());
}

QString AppInterfaceAddress(const ExtendedSettings& settings) {
    if (!settings.instagramAppAddress.isEmpty())
        return settings.instagramAppAddress;
    QUrl base(settings.instagramApiAddress.trimmed(), QUrl::TolerantMode);
    const QString host = base.host().toLower();
    if (host == u"instagram.com"_s || host.endsWith(u".instagram.com"_s)) {
        base.setHost(u"i.instagram.com"_s);
        base.setPath(QString());
    }
    // Drops the path for other hosts as well, so the result is a base without a trailing slash.
    return base.toString(QUrl::RemovePath | QUrl::StripTrailingSlash);
}
