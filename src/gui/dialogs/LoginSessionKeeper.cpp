#include "dialogs/LoginSessionKeeper.h"

#include "dialogs/LoginCookieBridge.h"
#include "net/CookieJar.h"

CLoginSessionKeeper::CLoginSessionKeeper(const QString& profileFolder, const CCookieScope& scope)
    : session_(profileFolder, scope), scope_(scope) {}

void CLoginSessionKeeper::Load() {
    CCookieJar& jar = CCookieJar::Instance();
    // The session replaces the store's cookies of its scope that the start
    // took: one kestrel-cli deleted since is gone from the window's too.
    for (const ST_COOKIE& cookie : jar.Cookies()) {
        if (scope_.Takes(cookie.domain))
            jar.Remove(cookie.domain, cookie.path, cookie.name);
    }
    QString problem;
    // The login window's store is read without a choice; it cannot fail.
    session_.Load({}, jar, problem);
}

void CLoginSessionKeeper::Keep() {
    // The source is the store even when it held no login at the start: a
    // login made in the login window since lives there too.
    const CCookieJar& jar = CCookieJar::Instance();
    if (LoginAccount(jar.Cookies(), scope_).isEmpty())
        return;
    if (const ST_SESSIONCHANGES changes = session_.TakeChanges(jar); !changes.IsEmpty())
        WriteIntoLoginBrowser(changes);
}
