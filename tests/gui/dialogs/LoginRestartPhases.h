// The test program run again as a separate process, to show that a login
// made in one run of the program reaches the requests of the next run.
#pragma once

#include <QByteArray>

// Environment variable that selects a phase ("login", "refresh" or "check")
// instead of the test run. "login" opens KESTREL_LOGIN_URL in the login window
// and waits until its cookies reached the jar; "refresh" plays a window run
// that fetches KESTREL_REFRESH_URL (which refreshes csrftoken and deletes
// claim) and keeps the session at its end; "check" starts the cookie bridge
// only and fetches KESTREL_CHECK_URL with the request engine. 0 on success.
inline constexpr char LOGIN_PHASE_VARIABLE[] = "KESTREL_LOGIN_PHASE";

int RunLoginRestartPhase(const QByteArray& phase);
