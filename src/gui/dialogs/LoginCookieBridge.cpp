#include "dialogs/LoginCookieBridge.h"

#include "dialogs/LoginProfile.h"
#include "net/CookieJar.h"
#include "net/login/LoginWindowStore.h"

#include <QDateTime>
#include <QNetworkCookie>
#include <QUrl>
#include <QWebEngineCookieStore>
#include <QWebEnginePage>
#include <QWebEngineProfile>

namespace {
const QString BRIDGE_NAME = QStringLiteral("login-cookie-bridge");

QNetworkCookie BrowserCookieFrom(const ST_COOKIE& cookie) {
    QNetworkCookie browserCookie(cookie.name.toUtf8(), cookie.value.toUtf8());
    // A cookie of that host alone carries no domain.
    if (cookie.IncludesSubdomains())
        browserCookie.setDomain(cookie.domain);
    browserCookie.setPath(cookie.path);
    if (cookie.expires > 0)
        browserCookie.setExpirationDate(QDateTime::fromSecsSinceEpoch(cookie.expires));
    browserCookie.setSecure(cookie.secure);
    browserCookie.setHttpOnly(cookie.httpOnly);
    return browserCookie;
}

// The browser opens a profile's cookie store with its first page: until then
// what is written into the store only waits. A blank page of the profile,
// gone once it has loaded, opens it when no login window has yet.
void OpenCookieStore(QWebEngineProfile* profile) {
    static const QString OPENER_NAME = QStringLiteral("login-cookie-store-opener");
    if (profile->property(OPENER_NAME.toLatin1().constData()).toBool())
        return;
    profile->setProperty(OPENER_NAME.toLatin1().constData(), true);
    auto* page = new QWebEnginePage(profile, profile);
    QObject::connect(page, &QWebEnginePage::loadFinished, page, &QObject::deleteLater);
    page->setUrl(QUrl(QStringLiteral("about:blank")));
}

// The address the browser takes the cookie as set by.
QUrl OriginOf(const ST_COOKIE& cookie) {
    QUrl origin;
    origin.setScheme(cookie.secure ? QStringLiteral("https") : QStringLiteral("http"));
    origin.setHost(cookie.IncludesSubdomains() ? cookie.domain.mid(1) : cookie.domain);
    return origin;
}

ST_COOKIE CookieFromBrowser(const QNetworkCookie& browserCookie) {
    ST_COOKIE cookie;
    cookie.name = QString::fromUtf8(browserCookie.name());
    cookie.value = QString::fromUtf8(browserCookie.value());
    cookie.domain = browserCookie.domain(); // ".host" for subdomains too, "host" for that host only
    cookie.path = browserCookie.path().isEmpty() ? QStringLiteral("/") : browserCookie.path();
    cookie.expires =
        browserCookie.isSessionCookie() ? 0 : browserCookie.expirationDate().toSecsSinceEpoch();
    cookie.secure = browserCookie.isSecure();
    cookie.httpOnly = browserCookie.isHttpOnly();
    return cookie;
}
} // namespace

void ReadStoredLoginCookies(const QString& storageFolder) {
    SetLoginProfileFolder(storageFolder);
    CCookieJar& jar = CCookieJar::Instance();
    for (const ST_COOKIE& cookie :
         ReadLoginWindowCookies(LoginProfileFolder(), CCookieScope::Everything()).cookies)
        jar.SetCookie(cookie);
}

void StartLoginCookieBridge(const QString& storageFolder) {
    QWebEngineProfile* profile = LoginProfile(storageFolder);
    if (profile->findChild<QObject*>(BRIDGE_NAME, Qt::FindDirectChildrenOnly))
        return;
    // The connections live as long as this marker, which the profile owns.
    auto* bridge = new QObject(profile);
    bridge->setObjectName(BRIDGE_NAME);

    CCookieJar& jar = CCookieJar::Instance();
    // Read again before any page of the profile opens the database: a login
    // made with kestrel-cli's help since the start is taken too.
    ReadStoredLoginCookies();

    QWebEngineCookieStore* store = profile->cookieStore();
    QObject::connect(
        store, &QWebEngineCookieStore::cookieAdded, bridge,
        [&jar](const QNetworkCookie& cookie) { jar.SetCookie(CookieFromBrowser(cookie)); });
    QObject::connect(store, &QWebEngineCookieStore::cookieRemoved, bridge,
                     [&jar](const QNetworkCookie& cookie) {
                         const ST_COOKIE removed = CookieFromBrowser(cookie);
                         jar.Remove(removed.domain, removed.path, removed.name);
                     });
    // Reports nothing in current Qt generations (hence the database read
    // above), but announces the stored cookies where the browser does.
    store->loadAllCookies();
}

void ImportIntoLoginBrowser(const QList<ST_COOKIE>& cookies) {
    CCookieJar& jar = CCookieJar::Instance();
    for (const ST_COOKIE& cookie : cookies)
        jar.SetCookie(cookie);
    WriteIntoLoginBrowser({cookies, {}});
}

void WriteIntoLoginBrowser(const ST_SESSIONCHANGES& changes) {
    QWebEngineProfile* profile = LoginProfile();
    OpenCookieStore(profile);
    QWebEngineCookieStore* store = profile->cookieStore();
    for (const ST_COOKIE& cookie : changes.removed)
        store->deleteCookie(BrowserCookieFrom(cookie), OriginOf(cookie));
    for (const ST_COOKIE& cookie : changes.set)
        store->setCookie(BrowserCookieFrom(cookie), OriginOf(cookie));
}
