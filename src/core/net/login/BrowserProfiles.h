// The browsers whose cookies a login can be taken from, and where their
// profiles live on this machine.
#pragma once

#include <QList>
#include <QString>

#include <optional>

enum class EBrowser { Firefox, Chromium, Chrome };

// BROWSER[+KEYRING][:PROFILE], the form yt-dlp uses: "firefox",
// "chrome+kwallet", "chromium:Profile 1", "firefox:/path/to/profile".
struct ST_BROWSERCHOICE {
    EBrowser browser = EBrowser::Firefox;
    QString keyring; // lower case; empty: the desktop's own
    QString profile; // a profile's name or folder; empty: the browser's default
};

// None (with error filled, in English as the other usage errors) for an
// unknown browser or keyring.
std::optional<ST_BROWSERCHOICE> ParseBrowserChoice(const QString& text, QString& error);

// The browser's name as the option spells it ("firefox", "chromium", "chrome").
QString BrowserName(EBrowser browser);

// The user's folders the browsers keep their profiles under.
struct ST_BROWSERHOMES {
    QString home;       // $HOME
    QString configHome; // $XDG_CONFIG_HOME, ~/.config by default
};
ST_BROWSERHOMES ProcessBrowserHomes();

struct ST_BROWSERPROFILE {
    EBrowser browser = EBrowser::Firefox;
    QString name;           // as the browser names it ("default-release", "Default")
    QString folder;         // the profile folder
    QString cookieDatabase; // cookies.sqlite or Cookies within it
};

// The profiles of every supported browser found on this machine that hold a
// cookie database, the default profile of each browser first.
QList<ST_BROWSERPROFILE> FindBrowserProfiles(const ST_BROWSERHOMES& homes);

// The profile the choice names; none, with problem saying what was looked
// for where (in the interface language), when it is not there.
std::optional<ST_BROWSERPROFILE> LocateBrowserProfile(const ST_BROWSERCHOICE& choice,
                                                      const ST_BROWSERHOMES& homes,
                                                      QString& problem);
