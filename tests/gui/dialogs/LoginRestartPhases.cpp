#include "LoginRestartPhases.h"

#include "dialogs/DlgWebOpen.h"
#include "dialogs/LoginCookieBridge.h"
#include "dialogs/LoginProfile.h"
#include "dialogs/LoginSessionKeeper.h"
#include "net/CookieJar.h"
#include "net/FetchURL.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QNetworkCookie>
#include <QTest>
#include <QWebEngineCookieStore>
#include <QWebEngineProfile>

namespace {
int LoginPhase() {
    StartLoginCookieBridge();
    const CDlgWebOpen window(QString::fromUtf8(qgetenv("KESTREL_LOGIN_URL")));
    const CCookieJar& jar = CCookieJar::Instance();
    const bool loggedIn = QTest::qWaitFor(
        [&] {
            return jar.Value(QStringLiteral("127.0.0.1"), QStringLiteral("remember")) ==
                       QStringLiteral("kept") &&
                   jar.Value(QStringLiteral("127.0.0.1"), QStringLiteral("session")) ==
                       QStringLiteral("s1");
        },
        20000);
    return loggedIn ? 0 : 1;
}

// The window's login at its start: the store, with what kestrel-cli kept of
// its session since.
void LoadWindowLogin(CLoginSessionKeeper& keeper) {
    ReadStoredLoginCookies();
    keeper.Load();
}

CLoginSessionKeeper WindowKeeper() {
    return CLoginSessionKeeper(QFileInfo(LoginProfileFolder()).absolutePath(),
                               CCookieScope({QStringLiteral("127.0.0.1")}));
}

// A window run: the stored login, a request whose answer refreshes the
// session, and the end of the run, which writes the change into the store.
int RefreshPhase() {
    CLoginSessionKeeper keeper = WindowKeeper();
    LoadWindowLogin(keeper);
    ST_URLREQUEST request(QString::fromUtf8(qgetenv("KESTREL_REFRESH_URL")));
    CURLSource2 source;
    if (!FetchURL(request, source, 0))
        return 3;
    bool refreshed = false;
    bool deleted = false;
    QWebEngineCookieStore* store = LoginProfile()->cookieStore();
    QObject::connect(store, &QWebEngineCookieStore::cookieAdded, [&](const QNetworkCookie& c) {
        refreshed = refreshed || (c.name() == "csrftoken" && c.value() == "fresh");
    });
    QObject::connect(store, &QWebEngineCookieStore::cookieRemoved,
                     [&](const QNetworkCookie& c) { deleted = deleted || c.name() == "claim"; });
    keeper.Keep();
    return QTest::qWaitFor([&] { return refreshed && deleted; }, 20000) ? 0 : 1;
}

int CheckPhase() {
    // No browser page opens in this run: what the request carries must come
    // from what the browser stored in the previous one, read without the
    // browser engine.
    CLoginSessionKeeper keeper = WindowKeeper();
    LoadWindowLogin(keeper);
    if (QCoreApplication::instance()->findChild<QWebEngineProfile*>())
        return 4;
    ST_URLREQUEST request(QString::fromUtf8(qgetenv("KESTREL_CHECK_URL")));
    CURLSource2 source;
    return FetchURL(request, source, 0) ? 0 : 3;
}
} // namespace

int RunLoginRestartPhase(const QByteArray& phase) {
    if (phase == "login")
        return LoginPhase();
    if (phase == "check")
        return CheckPhase();
    if (phase == "refresh")
        return RefreshPhase();
    return 4;
}
