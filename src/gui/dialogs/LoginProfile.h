// The browser profile of the login window. It is kept per user on disk, so a
// login made in the window outlives the program like a browser's would.
#pragma once

#include <QString>

class QWebEngineProfile;

// The one profile every login window uses, created on first use and owned by
// the application object; its cookies and site data are kept in storageFolder
// (given at the first call; by default login-browser in the application's
// per-user data folder). Window thread only.
QWebEngineProfile* LoginProfile(const QString& storageFolder = {});

// The folder the profile keeps its data in: the one given to
// SetLoginProfileFolder (or to the first LoginProfile call), else the default
// above. Asking starts no browser engine. Window thread only.
QString LoginProfileFolder();
// Chooses that folder before the profile exists; later calls change nothing.
void SetLoginProfileFolder(const QString& storageFolder);

// Closes the profile, if it was opened, before the application object goes:
// the browser writes what its cookie store took to disk only now and then and
// when the profile closes, and one still open when the engine shuts down with
// the program may lose the last of it, such as a login made just before the
// end. Its remaining pages go first; returns once the browser has closed the
// profile's cookie database. Window thread only.
void CloseLoginProfile();
