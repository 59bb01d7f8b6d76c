/*
 * Builds the web API's addresses as text and turns a post's short code into its numeric media id.
 * Each address starts from the base without trailing slashes, adds a fixed path and
 * percent-encodes the values put into it, so that a & or / in a name stays part of that value.
 * Nothing here sends a request.
 */
#include "sources/api/ApiAddresses.h"

#include <QUrl>

#include <limits>

using namespace Qt::StringLiterals;

namespace {

// Short codes of private posts carry a 28-character tail after the media id.
constexpr qsizetype kPrivateCodeTail = 28;
constexpr qsizetype kLongestPlainCode = 28;

QString Encoded(const QString& text) {
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

// A page of one of the REST feeds: by id ("<id>/") or by name ("<name>/username/").
QString PagedFeedAddress(const QString& base, const QString& feedPath, const QString& maxId) {
    // feedPath arrives encoded, since encoding it here would turn its own slash into %2F. Id 25
    // gives /api/v1/feed/user/25/?count=12 for the first page; later pages add max_id.
    QString address =
        base + u"/api/v1/feed/user/"_s + feedPath + u"?count="_s + QString::number(kApiPageSize);
    if (!maxId.isEmpty())
        address += u"&max_id="_s + Encoded(maxId);
    return address;
}

} // namespace

QString CApiAddresses::NormalizedBase(const QString& apiBase) {
    // Blanks go first, or one after the last slash would hide that slash from the loop. The paths
    // added later bring their own slash, so one left here would be doubled.
    QString base = apiBase.trimmed();
    while (base.endsWith(u'/'))
        base.chop(1);
    return base;
}

QString CApiAddresses::ProfileAddress(const QString& apiBase, const QString& accountName) {
    return NormalizedBase(apiBase) + u"/api/v1/users/web_profile_info/?username="_s +
           Encoded(accountName);
}

QString CApiAddresses::TopSearchAddress(const QString& apiBase, const QString& accountName) {
    return NormalizedBase(apiBase) + u"/web/search/topsearch/?query="_s + Encoded(accountName);
}

QString CApiAddresses::FeedAddress(const QString& apiBase, const QString& userId,
                                   const QString& maxId) {
    return PagedFeedAddress(NormalizedBase(apiBase), Encoded(userId) + u"/"_s, maxId);
}

QString CApiAddresses::UsernameFeedAddress(const QString& apiBase, const QString& userName,
                                           const QString& maxId) {
    return PagedFeedAddress(NormalizedBase(apiBase), Encoded(userName) + u"/username/"_s, maxId);
}

QString CApiAddresses::QueryAddress(const QString& apiBase) {
    return NormalizedBase(apiBase) + u"/graphql/query"_s;
}

QString CApiAddresses::WebQueryAddress(const QString& apiBase) {
    return NormalizedBase(apiBase) + u"/api/graphql"_s;
}

QString CApiAddresses::PostAddress(const QString& apiBase, const QString& postCode) {
    return NormalizedBase(apiBase) + u"/p/"_s + Encoded(postCode) + u'/';
}

QString CApiAddresses::MediaInfoAddress(const QString& apiBase, const QString& mediaId) {
    return NormalizedBase(apiBase) + u"/api/v1/media/"_s + Encoded(mediaId) + u"/info/"_s;
}

QString CApiAddresses::ReelsMediaAddress(const QString& apiBase, const QStringList& reelIds) {
    QStringList parts;
    // The parameter is repeated for each reel: 7 and highlight:5 give
    // reel_ids=7&reel_ids=highlight%3A5.
    for (const QString& id : reelIds)
        parts.append(u"reel_ids="_s + Encoded(id));
    return NormalizedBase(apiBase) + u"/api/v1/feed/reels_media/?"_s + parts.join(u'&');
}

QString CApiAddresses::RefererAddress(const QString& apiBase, const QString& accountName) {
    return NormalizedBase(apiBase) + u'/' + Encoded(accountName) + u'/';
}

QString CApiAddresses::LoginAddress(const QString& apiBase) {
    return NormalizedBase(apiBase) + u"/accounts/login/"_s;
}

ST_APIREQUEST HomePageRequest(const QString& apiBase) {
    // As typed into the address bar: a navigation without a referer.
    ST_APIREQUEST request{CApiAddresses::NormalizedBase(apiBase) + u'/', {}, std::nullopt, {}};
    request.navigation = true;
    return request;
}

QString MediaIdFromShortCode(const QString& code) {
    static const QString alphabet =
        u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_"_s;
    QString digits = code;
    // A 39-character code keeps its first 11. Exactly 28 characters count as a plain code, and
    // more than 56 still leave over 28 and are refused.
    if (digits.size() > kLongestPlainCode)
        digits.chop(kPrivateCodeTail);
    if (digits.isEmpty() || digits.size() > kLongestPlainCode)
        return {};
    quint64 id = 0;
    for (const QChar c : digits) {
        const qsizetype value = alphabet.indexOf(c);
        // The bound is checked before the shift, which could otherwise push set bits out of the
        // top and yield a wrong id.
        if (value < 0 || id > (std::numeric_limits<quint64>::max() >> 6))
            return {};
        // Each character adds six bits: BC is 1 and 2, so 1 * 64 + 2 = 66.
        id = (id << 6) | quint64(value);
    }
    // A code made only of the letter A comes to 0, which is treated as no id.
    return id == 0 ? QString() : QString::number(id);
}
