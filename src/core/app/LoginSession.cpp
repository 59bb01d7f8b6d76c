#include "app/LoginSession.h"

#include "net/CookieJar.h"
#include "net/login/BrowserKeyring.h"
#include "net/login/ChromiumCookies.h"
#include "net/login/FirefoxCookies.h"
#include "net/login/LoginWindowStore.h"
#include "net/login/SessionFile.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include <algorithm>

namespace {
const QString ACCOUNT_COOKIE = QStringLiteral("ds_user_id");

bool HoldsLiveCookie(const QList<ST_COOKIE>& cookies) {
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    return std::any_of(cookies.cbegin(), cookies.cend(),
                       [now](const ST_COOKIE& c) { return !c.IsExpiredAt(now); });
}
} // namespace

ST_COOKIEIMPORT ReadBrowserLogin(const ST_BROWSERPROFILE& profile, const QString& keyring,
                                 const CCookieScope& scope) {
    const EBrowser browser = profile.browser;
    ST_COOKIEIMPORT read =
        browser == EBrowser::Firefox
            ? ReadFirefoxCookies(profile.cookieDatabase, scope)
            : ReadChromiumCookies(
                  profile.cookieDatabase, scope,
                  [browser, keyring](QString& keyringProblem) {
                      return ReadKeyringPassword(browser, keyring, keyringProblem);
                  },
                  EUnreadableValue::Fail);
    if (!read.Failed() && !HoldsLiveCookie(read.cookies)) {
        read.cookies.clear();
        read.problem = QCoreApplication::translate(
                           "LoginSession", "浏览器 %1 的用户配置 %2 中没有 Instagram 的登录信息")
                           .arg(BrowserName(browser), QDir::toNativeSeparators(profile.folder));
    }
    return read;
}

ST_COOKIEIMPORT ReadCookiesFileLogin(const QString& path, const CCookieScope& scope) {
    ST_COOKIEIMPORT read;
    CCookieJar file;
    QString problem;
    if (file.LoadNetscapeFile(path, &problem) < 0) {
        read.problem = QCoreApplication::translate("LoginSession", "无法读取 Cookie 文件 %1：%2")
                           .arg(QDir::toNativeSeparators(path), problem);
        return read;
    }
    for (const ST_COOKIE& cookie : file.Cookies()) {
        if (scope.Takes(cookie.domain))
            read.cookies.append(cookie);
    }
    if (read.cookies.isEmpty())
        read.problem = QCoreApplication::translate("LoginSession",
                                                   "Cookie 文件 %1 中没有 Instagram 的登录信息")
                           .arg(QDir::toNativeSeparators(path));
    return read;
}

QString LoginAccount(const QList<ST_COOKIE>& cookies, const CCookieScope& scope) {
    QString account;
    for (const ST_COOKIE& cookie : cookies) {
        if (cookie.name == ACCOUNT_COOKIE && scope.Takes(cookie.domain) && !cookie.value.isEmpty())
            account = cookie.value;
    }
    return account;
}

CCookieScope LoginScopeOf(const ExtendedSettings& extended) {
    return CCookieScope({extended.instagramWebHost, QUrl(extended.instagramApiAddress).host()});
}

CLoginSession::CLoginSession(QString profileFolder, CCookieScope scope, ST_BROWSERHOMES homes)
    : m_profileFolder(std::move(profileFolder)), m_scope(std::move(scope)),
      m_homes(std::move(homes)) {}

ELoginLoad CLoginSession::Load(const ST_LOGINCHOICE& choice, CCookieJar& jar, QString& problem) {
    m_source = ELoginSource::None;
    m_where.clear();
    m_account.clear();
    m_origin.clear();
    m_resumed = false;
    m_sourceCookies.clear();
    if (choice.noLogin)
        return ELoginLoad::Taken;

    if (!choice.cookiesFile.isEmpty()) {
        // A cookies.txt is taken whole, as it always was.
        CCookieJar file;
        QString fileProblem;
        if (file.LoadNetscapeFile(choice.cookiesFile, &fileProblem) < 0) {
            problem = QCoreApplication::translate("LoginSession", "无法读取 Cookie 文件 %1：%2")
                          .arg(QDir::toNativeSeparators(choice.cookiesFile), fileProblem);
            return ELoginLoad::NotFound;
        }
        m_source = ELoginSource::CookiesFile;
        m_where = QFileInfo(choice.cookiesFile).absoluteFilePath();
        return Take(file.Cookies(), jar);
    }

    if (choice.browser) {
        const std::optional<ST_BROWSERPROFILE> profile =
            LocateBrowserProfile(*choice.browser, m_homes, problem);
        if (!profile)
            return ELoginLoad::NotFound;
        const ST_COOKIEIMPORT read = ReadBrowserLogin(*profile, choice.browser->keyring, m_scope);
        if (read.Failed()) {
            problem = read.problem;
            return ELoginLoad::Unreadable;
        }
        m_source = ELoginSource::Browser;
        m_where = BrowserName(profile->browser) + u':' + profile->folder;
        return Take(read.cookies, jar);
    }

    const QString store = LoginWindowStoreFolder(m_profileFolder);
    const ST_COOKIEIMPORT stored = ReadLoginWindowCookies(store, m_scope);
    if (!HoldsLiveCookie(stored.cookies))
        return ELoginLoad::Taken; // no login stored: the run goes without one
    m_source = ELoginSource::LoginWindow;
    m_where = store;
    return Take(stored.cookies, jar);
}

ELoginLoad CLoginSession::Take(QList<ST_COOKIE> cookies, CCookieJar& jar) {
    m_origin = SessionOrigin(SourceKey(), cookies);
    for (const ST_COOKIE& cookie : cookies) {
        if (m_scope.Takes(cookie.domain))
            m_sourceCookies.append(cookie);
    }
    // The session the last run of this very login left is newer than the
    // login itself: it replaces the login's cookies of the scope.
    if (const std::optional<ST_SESSIONFILE> kept =
            ReadSessionFile(SessionFilePath(m_profileFolder));
        kept && kept->origin == m_origin) {
        cookies.removeIf([this](const ST_COOKIE& c) { return m_scope.Takes(c.domain); });
        for (const ST_COOKIE& cookie : kept->cookies) {
            if (m_scope.Takes(cookie.domain))
                cookies.append(cookie);
        }
        m_resumed = true;
    }
    for (const ST_COOKIE& cookie : cookies) {
        jar.SetCookie(cookie);
        if (cookie.name == ACCOUNT_COOKIE && m_scope.Takes(cookie.domain) &&
            !cookie.value.isEmpty())
            m_account = cookie.value;
    }
    return ELoginLoad::Taken;
}

QString CLoginSession::SourceKey() const {
    switch (m_source) {
    case ELoginSource::None:
        return QStringLiteral("none");
    case ELoginSource::LoginWindow:
        return QStringLiteral("login-window");
    case ELoginSource::Browser:
    case ELoginSource::CookiesFile:
        break;
    }
    return m_source == ELoginSource::CookiesFile ? QStringLiteral("cookies:") + m_where : m_where;
}

QString CLoginSession::SettingLines() const {
    return QStringLiteral("login=%1\naccount=%2\n").arg(SourceKey(), m_account);
}

QString DescribeLogin(ELoginSource source, const QString& where, const QString& account) {
    QString text;
    switch (source) {
    case ELoginSource::None:
        return QCoreApplication::translate("LoginSession", "未登录");
    case ELoginSource::LoginWindow:
        text = QCoreApplication::translate("LoginSession", "登录窗口");
        break;
    case ELoginSource::Browser: {
        const qsizetype colon = where.indexOf(u':');
        text = QCoreApplication::translate("LoginSession", "浏览器 %1（%2）")
                   .arg(where.left(colon), QDir::toNativeSeparators(where.mid(colon + 1)));
        break;
    }
    case ELoginSource::CookiesFile:
        text = QCoreApplication::translate("LoginSession", "Cookie 文件 %1")
                   .arg(QDir::toNativeSeparators(where));
        break;
    }
    return account.isEmpty()
               ? text
               : QCoreApplication::translate("LoginSession", "%1，账号 %2").arg(text, account);
}

QString CLoginSession::Describe() const {
    return DescribeLogin(m_source, m_where, m_account);
}

bool CLoginSession::KeepSession(const CCookieJar& jar) const {
    if (m_source == ELoginSource::None)
        return true;
    ST_SESSIONFILE session;
    session.origin = m_origin;
    for (const ST_COOKIE& cookie : jar.Cookies()) {
        if (m_scope.Takes(cookie.domain))
            session.cookies.append(cookie);
    }
    return WriteSessionFile(SessionFilePath(m_profileFolder), session,
                            QDateTime::currentSecsSinceEpoch());
}

CLoginSession StoredWindowLogin(const QString& profileFolder, const ExtendedSettings& extended) {
    CLoginSession login(profileFolder, LoginScopeOf(extended));
    CCookieJar read;
    QString problem;
    login.Load(ST_LOGINCHOICE{}, read, problem); // the store read without a choice cannot fail
    return login;
}

ST_SESSIONCHANGES CLoginSession::TakeChanges(const CCookieJar& jar) {
    QList<ST_COOKIE> now;
    for (const ST_COOKIE& cookie : jar.Cookies()) {
        if (m_scope.Takes(cookie.domain))
            now.append(cookie);
    }
    const auto slotIn = [](const QList<ST_COOKIE>& cookies, const ST_COOKIE& cookie) {
        return std::find_if(cookies.cbegin(), cookies.cend(),
                            [&cookie](const ST_COOKIE& c) { return c.SameSlot(cookie); });
    };
    ST_SESSIONCHANGES changes;
    for (const ST_COOKIE& cookie : now) {
        const auto before = slotIn(m_sourceCookies, cookie);
        if (before == m_sourceCookies.cend() || !(*before == cookie))
            changes.set.append(cookie);
    }
    for (const ST_COOKIE& cookie : m_sourceCookies) {
        if (slotIn(now, cookie) == now.cend())
            changes.removed.append(cookie);
    }
    m_sourceCookies = now;
    return changes;
}
