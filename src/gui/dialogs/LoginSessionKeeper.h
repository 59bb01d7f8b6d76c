// The session the service refreshes during the window's runs (csrftoken, rur,
// the claim), kept for the next run of the window and of kestrel-cli. The
// window's login always lives in the login window's store (an imported login
// is written there too), so what a run changed goes back into that store
// through the live browser profile, never into its database file; kestrel-cli
// then reads it there. Window thread only; cookie values are never logged or
// shown.
#pragma once

#include "app/LoginSession.h"

#include <QString>

class CLoginSessionKeeper {
public:
    // profileFolder: the settings folder (the store is its login-browser).
    CLoginSessionKeeper(const QString& profileFolder, const CCookieScope& scope);

    // At start-up: the stored login into the jar, with the session kestrel-cli
    // kept since the window last wrote the store.
    void Load();
    // After a listing or a download: keeps what the run changed. Nothing when
    // no one is signed in, so a run without login leaves the store alone.
    void Keep();

    const CLoginSession& Session() const { return session_; }

private:
    CLoginSession session_;
    CCookieScope scope_;
};
