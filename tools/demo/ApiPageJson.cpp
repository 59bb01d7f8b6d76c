/*
 * Builds the profile and feed answers as Qt JSON objects and writes them in compact form. User
 * supplies the account block for the profile, the page and each item; Item adds one picture in two
 * sizes, with addresses from PictureAddress. Nothing is kept between calls: a page is what the
 * caller's span holds. Its next_max_id is an ItemId, which CDemoAccount::PageAfter takes to find
 * the following page.
 */
#include "ApiPageJson.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

using namespace Qt::StringLiterals;

namespace {

constexpr int kFullWidth = 1080;
constexpr int kFullHeight = 1350;
constexpr int kLowSide = 320;

QString PictureAddress(const ST_DEMOITEM& item, const QByteArray& pictureBase, bool low) {
    // The signature changes nothing here; it makes the address as long as the
    // service's and gives it a query, as every picture address of the API has.
    const QByteArray signature = QByteArray::number(item.mediaId * 2654435761ULL, 16);
    // The unsigned product wraps at 64 bits, so the signature has at most 16 hex digits; its first
    // six also end the oe value. PictureAddress in DemoAnswerValues.cpp builds the same text, so
    // both must change together for the answers to agree.
    return QString::fromLatin1(pictureBase + "/hphotos-ak-" + item.serverTag + "/t51.2885-15/" +
                               (low ? "s320x320/" : "") + QByteArray::number(item.mediaId) +
                               ".jpg?_nc_ht=scontent.cdninstagram.com&_nc_cat=1&oh=00_" +
                               signature + "&oe=67" + signature.left(6));
}

QJsonObject Candidate(const QString& url, int width, int height) {
    return {{u"width"_s, width}, {u"height"_s, height}, {u"url"_s, url}};
}

QJsonObject User(const CDemoAccount& account) {
    const QString id = QString::fromLatin1(CDemoAccount::UserId());
    return {{u"pk"_s, id},
            {u"pk_id"_s, id},
            {u"username"_s, account.Name()},
            {u"full_name"_s, u"Kestrel Demo"_s},
            {u"is_private"_s, false},
            {u"is_verified"_s, false}};
}

QJsonObject Item(const CDemoAccount& account, const ST_DEMOITEM& item,
                 const QByteArray& pictureBase) {
    // Ids go out as text: values near 1123456789000000000 lie above 2^53, where a reader that
    // keeps JSON numbers as doubles would lose the last digits.
    const QString pk = QString::number(item.mediaId);
    // A missing caption is sent as null, while an empty one still becomes an object with an empty
    // text.
    QJsonValue caption = QJsonValue::Null;
    if (item.caption) {
        caption = QJsonObject{{u"pk"_s, QString::number(item.mediaId + 1)},
                              {u"text"_s, *item.caption},
                              {u"created_at"_s, item.createdTime}};
    }
    // The low height keeps the proportions in whole numbers: 320 * 1350 / 1080 = 400. Multiplying
    // first matters, since 1350 / 1080 alone would be cut to 1.
    const QJsonArray candidates{
        Candidate(PictureAddress(item, pictureBase, false), kFullWidth, kFullHeight),
        Candidate(PictureAddress(item, pictureBase, true), kLowSide,
                  kLowSide * kFullHeight / kFullWidth)};
    return {{u"taken_at"_s, item.createdTime},
            {u"pk"_s, pk},
            {u"id"_s, QString::fromLatin1(CDemoAccount::ItemId(item))},
            {u"media_type"_s, 1},
            {u"code"_s, QString::number(item.mediaId % 0xFFFFFFFFFFULL, 36)},
            {u"caption"_s, caption},
            {u"original_width"_s, kFullWidth},
            {u"original_height"_s, kFullHeight},
            {u"image_versions2"_s, QJsonObject{{u"candidates"_s, candidates}}},
            {u"user"_s, User(account)},
            {u"like_count"_s, item.likes},
            {u"comment_count"_s, 0}};
}

} // namespace

QByteArray WriteApiProfile(const CDemoAccount& account) {
    QJsonObject user = User(account);
    user[u"id"_s] = QString::fromLatin1(CDemoAccount::UserId());
    user[u"biography"_s] = u"Kestrel demo account"_s;
    // Counts the whole account, unlike num_results in a feed page, which counts that page.
    user[u"edge_owner_to_timeline_media"_s] =
        QJsonObject{{u"count"_s, qint64(account.Items().size())}};
    const QJsonObject answer{{u"data"_s, QJsonObject{{u"user"_s, user}}}, {u"status"_s, u"ok"_s}};
    return QJsonDocument(answer).toJson(QJsonDocument::Compact);
}

QByteArray WriteApiFeedPage(const CDemoAccount& account, std::span<const ST_DEMOITEM> items,
                            bool moreAvailable, const QByteArray& pictureBase) {
    QJsonArray list;
    for (const ST_DEMOITEM& item : items)
        list.append(Item(account, item, pictureBase));
    QJsonObject page{{u"items"_s, list},
                     {u"num_results"_s, qint64(items.size())},
                     {u"more_available"_s, moreAvailable},
                     {u"user"_s, User(account)},
                     {u"auto_load_more_enabled"_s, true},
                     {u"status"_s, u"ok"_s}};
    // The key is left out when nothing follows. The test for an empty page guards back(), which is
    // undefined on an empty span.
    if (moreAvailable && !items.empty())
        page[u"next_max_id"_s] = QString::fromLatin1(CDemoAccount::ItemId(items.back()));
    return QJsonDocument(page).toJson(QJsonDocument::Compact);
}
