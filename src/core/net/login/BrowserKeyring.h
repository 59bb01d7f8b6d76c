// The password a Chromium-based browser keeps in the desktop keyring, from
// which the key of its "v11" cookie values is derived. Asked through the
// keyring's own command-line tools: secret-tool (GNOME keyring, libsecret)
// or kwallet-query (KDE Wallet).
#pragma once

#include "net/login/BrowserProfiles.h"

#include <QByteArray>
#include <QString>

#include <optional>

// keyring as the choice names it (empty: GNOME keyring, then KDE Wallet).
// None, with problem filled (in the interface language), when the keyring is
// not there or refuses; "basictext" holds no password at all.
std::optional<QByteArray> ReadKeyringPassword(EBrowser browser, const QString& keyring,
                                              QString& problem);
