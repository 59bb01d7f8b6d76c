// Which login a run uses, and the session it keeps for the next run. The
// login comes from one place: the login window's store (the default), a
// browser's profile, a cookies.txt, or none. The cookies the service sets
// during a run are kept for the next run of the same login: kestrel-cli keeps
// them in Kestrel's own session file beside the login, which the next run
// takes over the login's own cookies; the window writes what changed into the
// login window's store itself (see TakeChanges).
#pragma once

#include "net/Cookie.h"
#include "net/login/BrowserProfiles.h"
#include "net/login/CookieImport.h"
#include "net/login/CookieScope.h"
#include "settings/ExtendedSettings.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

class CCookieJar;

enum class ELoginSource { None, LoginWindow, Browser, CookiesFile };

enum class ELoginLoad {
    Taken,      // the login (or none, as chosen) is in the jar
    NotFound,   // the named file, browser or profile is not there
    Unreadable, // it is there but yields no login (keyring, format, no Instagram cookies)
};

struct ST_LOGINCHOICE {
    bool noLogin = false;                    // run without any login
    QString cookiesFile;                     // a Netscape cookies.txt
    std::optional<ST_BROWSERCHOICE> browser; // a browser's profile
};

// The cookies within scope of a browser's profile (Chromium's v11 values with
// the password of keyring, see BrowserKeyring.h). Fails, naming the profile,
// when the profile holds no live cookie within scope.
ST_COOKIEIMPORT ReadBrowserLogin(const ST_BROWSERPROFILE& profile, const QString& keyring,
                                 const CCookieScope& scope);

// The cookies within scope of a Netscape cookies.txt; fails, naming the file,
// when it cannot be read or holds no live cookie within scope.
ST_COOKIEIMPORT ReadCookiesFileLogin(const QString& path, const CCookieScope& scope);

// Which hosts' cookies a login brings: Instagram's, and those the settings
// point the requests at.
CCookieScope LoginScopeOf(const ExtendedSettings& extended);

// What the session of a login became since it was taken: the cookies the
// service set or changed, and those it deleted or that expired.
struct ST_SESSIONCHANGES {
    QList<ST_COOKIE> set;
    QList<ST_COOKIE> removed;
    bool IsEmpty() const { return set.isEmpty() && removed.isEmpty(); }
};

// The signed-in account a login's cookies name (ds_user_id); empty when none.
QString LoginAccount(const QList<ST_COOKIE>& cookies, const CCookieScope& scope);

// One line for the user naming a login: its source, where it came from (the
// file, or "browser:profile folder") and the account (never a secret).
QString DescribeLogin(ELoginSource source, const QString& where, const QString& account);

class CLoginSession {
public:
    // profileFolder: the settings folder (the login window's store and the
    // session file live there); scope: which cookies a browser login brings.
    CLoginSession(QString profileFolder, CCookieScope scope,
                  ST_BROWSERHOMES homes = ProcessBrowserHomes());

    // Takes the chosen login into the jar, with the session kept by the last
    // run of the same login. Anything but Taken fills problem (in the
    // interface language, naming what and where) and takes nothing.
    ELoginLoad Load(const ST_LOGINCHOICE& choice, CCookieJar& jar, QString& problem);

    ELoginSource Source() const { return m_source; }
    // Where the login came from: the browser and profile, or the file.
    QString Where() const { return m_where; }
    // The signed-in account (the service's ds_user_id); empty when unknown.
    QString Account() const { return m_account; }
    QString ProfileFolder() const { return m_profileFolder; }
    // Whether the session kept by the last run was taken.
    bool SessionResumed() const { return m_resumed; }

    // One line for the user: the source and the account (never a secret).
    QString Describe() const;
    // The source as --print-settings names it: "none", "login-window",
    // "firefox:<profile>", "cookies:<file>".
    QString SourceKey() const;
    // "login=<SourceKey>" and "account=<Account>" lines, as --print-settings
    // and the service check print them (never a secret).
    QString SettingLines() const;

    // Keeps the jar's cookies of the login's scope for the next run (nothing
    // for a run without login). False when the session file cannot be written.
    bool KeepSession(const CCookieJar& jar) const;
    // The jar's cookies of the login's scope against those the login's source
    // held when Load took it (or at the last call): what to write back into
    // that source. The session file's newer values count as changes, so that
    // the source catches up with them.
    ST_SESSIONCHANGES TakeChanges(const CCookieJar& jar);

private:
    ELoginLoad Take(QList<ST_COOKIE> cookies, CCookieJar& jar);

    QString m_profileFolder;
    CCookieScope m_scope;
    ST_BROWSERHOMES m_homes;
    ELoginSource m_source = ELoginSource::None;
    QString m_where;
    QString m_account;
    QByteArray m_origin;
    bool m_resumed = false;
    QList<ST_COOKIE> m_sourceCookies; // of the scope, as the source holds them (TakeChanges)
};

// The login window's stored login of the settings folder (the window's
// login: an imported one goes there too), read as kestrel-cli reads it but
// into a jar of its own: to name it, not to use it.
CLoginSession StoredWindowLogin(const QString& profileFolder, const ExtendedSettings& extended);
