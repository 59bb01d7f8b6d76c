// The app interface (i.instagram.com) takes the web session as a bearer
// token instead of cookies: "Bearer IGT:2:" and the base64 of
// {"ds_user_id":"…","sessionid":"…"}, both from the login cookies. The token
// is the session itself: it goes into the Authorization header and nowhere
// else — never into a message, a status line, the service check or a log.
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// The Authorization header's value for the session; nothing when the
// cookies do not make one (no account id of digits, no session, or a value
// that could change the header).
std::optional<QByteArray> AppBearerToken(const QString& dsUserId, const QString& sessionId);
