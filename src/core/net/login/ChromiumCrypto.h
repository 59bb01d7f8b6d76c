// The encryption Chromium-based browsers use for cookie values on Linux.
// A value starts with "v10" (the key derived from the fixed password
// "peanuts", used when no desktop keyring is available) or "v11" (the key
// derived from the password kept in the desktop keyring); both are AES-128-CBC
// with an initialisation vector of 16 spaces.
#pragma once

#include <QByteArray>

#include <optional>

// The 16-byte key Chromium derives from a password: PBKDF2-HMAC-SHA1 with the
// salt "saltysalt" and one iteration.
QByteArray ChromiumKeyFromPassword(const QByteArray& password);

// The key of "v10" values.
QByteArray ChromiumFixedKey();

// The plain bytes of a cipher text (without its "v10"/"v11" mark); none when
// the key does not fit (the padding does not check out).
std::optional<QByteArray> ChromiumDecrypt(const QByteArray& key, const QByteArray& cipherText);
