#include "LoginRestartPhases.h"

#include "dialogs/DlgWebOpen.h"
#include "dialogs/LoginCookieBridge.h"
#include "net/CookieJar.h"
#include "net/FetchURL.h"

#include <QCoreApplication>
#include <QTest>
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

int CheckPhase() {
    // No browser page opens in this run: what the request carries must come
    // from what the browser stored in the previous one, read without the
    // browser engine.
    ReadStoredLoginCookies();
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
    return 4;
}
