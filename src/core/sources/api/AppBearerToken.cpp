#include "sources/api/AppBearerToken.h"

#include "sources/api/InstagramApiJson.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// A cookie value as the jar keeps it: visible ASCII without the characters
// that would end a header, a cookie or a JSON string.
bool IsPlainCookieValue(const QString& value) {
    constexpr qsizetype kLongest = 4096;
    return !value.isEmpty() && value.size() <= kLongest &&
           std::all_of(value.cbegin(), value.cend(), [](QChar c) {
               return c.unicode() > 0x20 && c.unicode() < 0x7f && c != u'"' && c != u'\\' &&
                      c != u';' && c != u',';
           });
}

} // namespace

std::optional<QByteArray> AppBearerToken(const QString& dsUserId, const QString& sessionId) {
    if (!IsPlainNumber(dsUserId) || !IsPlainCookieValue(sessionId))
        return std::nullopt;
    // The members in this order, as the app writes them (QJsonObject sorts
    // its keys, which gives the same).
    const QJsonObject session{{u"ds_user_id"_s, dsUserId}, {u"sessionid"_s, sessionId}};
    return "Bearer IGT:2:" + QJsonDocument(session).toJson(QJsonDocument::Compact).toBase64();
}
