// The browser profile of the login window. It is kept per user on disk, so a
// login made in the window outlives the program like a browser's would.
#pragma once

#include <QString>

class QWebEngineProfile;

// The folder of the profile's cookies and site data (under the application's
// per-user data folder).
QString LoginProfileFolder();

// The one profile every login window uses, created on first use and owned by
// the application object. Window thread only.
QWebEngineProfile* LoginProfile();
