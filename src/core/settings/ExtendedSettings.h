// Optional source switches from the extended INI file beside soft.dat, re-read
// at the start of every job so edits apply without a restart.
#pragma once

#include "sources/IncludedKinds.h"
#include "sources/PostFilter.h"
#include "sources/api/QueryDefaults.h"

#include <QString>
#include <QStringList>

#include <cstdint>

// Character-set flags of the page retrieval, as stored in the encoding fields.
enum : std::uint8_t {
    CHARSET_ANSI = 0,
    CHARSET_UTF8 = 2,
    CHARSET_BIG5 = 8,
    CHARSET_DETECT = 16,
};

// No setting may turn a listing pause into hours (seconds).
inline constexpr int kLongestPauseSec = 600;
// The download speed floor's range (KB/s): below 1 it would bound nothing.
inline constexpr int kLowestSpeedFloorKBps = 1;
inline constexpr int kHighestSpeedFloorKBps = 1024;

struct ExtendedSettings {
    // QQ Zone
    std::uint8_t v2Encoding = CHARSET_ANSI;
    std::uint8_t v3Encoding = CHARSET_ANSI;
    std::uint8_t originalNameMode = 1;
    // Taobao
    std::uint8_t priceInName = 0;
    std::uint32_t priceAdjustment = 0;
    // Instagram
    std::uint8_t instagramPictureMode = 1; // 1: rewrite picture addresses on the photo host
    QString instagramWebHost = QStringLiteral("www.instagram.com"); // may carry a port
    QString instagramPhotoHost = QStringLiteral("scontent.cdninstagram.com");
    int instagramListMethod = 2;
    QString instagramApiAddress = QStringLiteral("https://www.instagram.com");
    // The app interface, beside the web API; empty: the one of the web API's host.
    QString instagramAppAddress;
    // What one account address brings in: its posts, and its other kinds.
    IncludedKinds includedKinds = kDefaultIncludedKinds;
    int pageIntervalMinSec = 6;           // pause between listing pages, lower bound
    int pageIntervalMaxSec = 12;          // never below the lower bound
    bool instagramDownloadVideos = false; // videos are downloaded with the pictures
    bool downloadArchive = true;          // each album folder keeps a record of its pictures
    ST_POSTFILTER postFilter;             // the posts asked for: a time window, a number
    // Query ids set in the INI file, digits only; empty (the default): the ids
    // the site's scripts name, else the built-in ones of QueryDefaults.h.
    QString loggedInQueryDocId;
    QString loggedOutQueryDocId;
    QString postQueryDocId;
    QString highlightsTrayQueryDocId; // an account's highlights tray
    QString highlightsQueryDocId;     // the reels of highlights
    QString storiesQueryDocId;        // an account's current stories
    QString reelsTabQueryDocId;       // an account's reels tab
    QString taggedQueryDocId;         // the posts an account is tagged in
    // The host of the site's scripts, read for the current query ids (the web
    // host is read as well); may carry a port.
    QString instagramStaticHost = QStringLiteral("static.cdninstagram.com");
    QString queryIdCachePath;  // where query ids read from the site are kept; empty: nowhere
    int rateLimitWaitSec = 30; // first wait after a 429, doubled after each further one
    int instagramMaxPages = kDefaultMaxPages; // feed pages of one album at most (1 or more)
    QString idCachePath;                      // where found account ids are kept; empty: nowhere
    // However slowly the service answers, the service check ends after this long.
    int serviceCheckLimitSec = 120;
    // Downloads: a picture slower than this (KB/s) for 30 s fails and is tried again.
    int speedFloorKBps = 4; // kLowestSpeedFloorKBps to kHighestSpeedFloorKBps
    // Remote configuration service; each value plain or a cipher (see ConfigServerList.h)
    QString configServers;    // "|"-separated service addresses; empty: none (offline)
    QString configServerHost; // host name whose first IPv4 address forms one more address
    QString configServerPath = QStringLiteral("/config.htm"); // follows that address
    // The keys whose number their field cannot hold, one message each; those
    // keep their default rather than wrap.
    QStringList problems;
};

QString ExtendedSettingsFilePath(const QString& startupFolder);

// The defaults, overridden by the keys present in the extended INI file of the
// start-up folder (which ends with a separator).
ExtendedSettings ReadExtendedSettings(const QString& startupFolder);

// Sets one key of the extended INI file (creating the file or the section when
// missing), keeping every other line; the file is replaced atomically and
// written as UTF-8. False when it could not be written.
bool WriteExtendedSetting(const QString& startupFolder, const QString& section, const QString& key,
                          const QString& value);

// The INI key of includedKinds, in section "Instagram": the words of --include.
inline const QString kIncludedKindsKey = QStringLiteral("同时下载");

// The app interface's base: the setting, or that of the web API's host (an
// Instagram host's "i.instagram.com", any other host itself, for loopback).
QString AppInterfaceAddress(const ExtendedSettings& settings);

// The INI key of serviceCheckLimitSec, in section "Instagram", and its range.
inline const QString kServiceCheckLimitKey = QStringLiteral("检测时限");
inline constexpr int kServiceCheckLimitMinSec = 1;
inline constexpr int kServiceCheckLimitMaxSec = 3600;

// The INI key of instagramDownloadVideos, in section "Instagram".
inline const QString kDownloadVideosKey = QStringLiteral("下载视频");
// The INI key of downloadArchive ("1" on, "0" off), in section "Instagram".
inline const QString kDownloadArchiveKey = QStringLiteral("下载记录");
