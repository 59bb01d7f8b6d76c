// The command line of kestrel-cli.
#pragma once

#include "sources/IncludedKinds.h"

#include "settings/InterfaceLanguage.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

struct ST_CLIOPTIONS {
    QString profile; // start-up folder; empty = the current folder
    QString save;    // save folder; empty = as the window chooses it
    std::optional<QString> threads, timeout, minKB, maxKB;
    std::optional<std::uint8_t> naming, folder;
    std::optional<QString> prefix, suffix, find, replace, folderPrefix, folderSuffix;
    std::uint16_t optionsSet = 0;     // option bits switched on
    std::uint16_t optionsCleared = 0; // option bits switched off
    std::optional<QString> webHost, photoHost;
    std::optional<int> listing;           // how accounts are listed (instagramListMethod)
    std::optional<QString> apiBase;       // base of the web API addresses
    std::optional<bool> videos;           // download videos too (instagramDownloadVideos)
    std::optional<bool> archive;          // keep the album folders' archives (downloadArchive)
    std::optional<qint64> since, until;   // the window of post times (postFilter)
    std::optional<int> maxPosts;          // posts of an album at most; 0: no bound
    std::optional<QString> appBase;       // base of the app interface
    std::optional<IncludedKinds> include; // what an account address brings in
    QString cookies;
    QString cookiesFromBrowser;          // BROWSER[+KEYRING][:PROFILE]
    bool noLogin = false;                // not even the login window's stored login
    std::optional<QString> checkService; // the account address whose routes are checked
    std::optional<QString> checkLimit;   // seconds the check may take (serviceCheckLimitSec)
    bool saveSettings = false;
    bool printSettings = false;
    bool quiet = false;
    bool json = false;                          // the run as JSON lines on standard output
    std::optional<EInterfaceLanguage> language; // --lang; else the INI choice
    bool help = false;
    bool version = false;
    QStringList addresses;
};

// Parses the arguments (without the program name). On a usage error returns
// nothing and fills error.
std::optional<ST_CLIOPTIONS> ParseCliOptions(const QStringList& arguments, QString& error);

extern const char* const kCliUsage;
