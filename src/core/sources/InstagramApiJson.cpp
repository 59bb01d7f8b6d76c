/*
 * Reads the JSON bodies of API answers into a profile or a feed page, and tells whether an answer
 * demands a login. Each public function parses the body for itself through ParseObject, so they
 * share no state and can be called in any order. For a feed page, single posts and carousel
 * children alike pass through AddPictureOf, which drops videos and keeps the largest picture of
 * the rest.
 */
#include "sources/InstagramApiJson.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QtNumeric>

#include <algorithm>
#include <limits>

using namespace Qt::StringLiterals;

namespace {

constexpr int kVideo = 2;
constexpr int kCarousel = 8;

std::optional<QJsonObject> ParseObject(const QByteArray& body) {
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    return document.object();
}

// Ids and cursors come as strings, occasionally as numbers.
QString TextOf(const QJsonValue& value) {
    // A missing or null value is neither string nor number and ends as an empty string, which
    // callers read as "not given".
    if (value.isString())
        return value.toString();
    if (value.isDouble())
        return QString::number(value.toInteger());
    return {};
}

bool IsPlainNumber(const QString& text) {
    // The empty check is needed because all_of is true for an empty range.
    return !text.isEmpty() &&
           std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

bool IsWebAddress(const QString& text) {
    return text.startsWith(u"https://"_s, Qt::CaseInsensitive) ||
           text.startsWith(u"http://"_s, Qt::CaseInsensitive);
}

// Either sign is enough. A video's still image is not collected either, since AddPictureOf returns
// before looking at its candidates.
bool IsVideo(const QJsonObject& media) {
    return media.value(u"media_type"_s).toInt() == kVideo || media.contains(u"video_versions"_s);
}

// The sizes are the answer's to choose: a product beyond 64 bits saturates
// instead of overflowing.
qint64 PixelArea(qint64 width, qint64 height) {
    qint64 area = 0;
    // Equal signs mean the true product is positive, so it becomes the maximum: 2^32 by 2^32 would
    // be 2^64. Differing signs give the minimum.
    if (qMulOverflow(width, height, &area))
        return (width < 0) == (height < 0) ? std::numeric_limits<qint64>::max()
                                           : std::numeric_limits<qint64>::min();
    return area;
}

// The candidate with the most pixels; the first one when none gives its size.
QString LargestPicture(const QJsonObject& media) {
    const QJsonArray candidates =
        media.value(u"image_versions2"_s).toObject().value(u"candidates"_s).toArray();
    QString best;
    // Starting below zero lets a candidate without sizes, whose area is 0, still be taken.
    qint64 bestArea = -1;
    for (const QJsonValue& value : candidates) {
        const QJsonObject candidate = value.toObject();
        const QString address = candidate.value(u"url"_s).toString();
        if (!IsWebAddress(address))
            continue;
        const qint64 area = PixelArea(candidate.value(u"width"_s).toInteger(),
                                      candidate.value(u"height"_s).toInteger());
        // Strictly greater keeps the earlier of two equals: 1080x1080 (1166400) replaces 640x640
        // (409600), but a second 1080x1080 does not replace the first.
        if (area > bestArea) {
            best = address;
            bestArea = area;
        }
    }
    return best;
}

void AddPictureOf(const QJsonObject& media, const QString& caption, ST_APIFEEDPAGE& page) {
    if (IsVideo(media))
        return;
    const QString address = LargestPicture(media);
    if (!address.isEmpty())
        page.pictures.append(ST_APIPICTURE{address, caption});
}

} // namespace

std::optional<ST_APIPROFILE> ParseApiProfile(const QByteArray& body) {
    const std::optional<QJsonObject> root = ParseObject(body);
    if (!root)
        return std::nullopt;
    // A missing level turns into an empty object along the chain, so the single isObject test
    // below covers a missing "data" as well as a missing "user".
    const QJsonValue user = root->value(u"data"_s).toObject().value(u"user"_s);
    if (!user.isObject())
        return std::nullopt;
    ST_APIPROFILE profile;
    profile.userId = TextOf(user.toObject().value(u"id"_s));
    profile.isPrivate = user.toObject().value(u"is_private"_s).toBool();
    // This also refuses a missing id, so a returned profile has an id made of digits only.
    if (!IsPlainNumber(profile.userId))
        return std::nullopt;
    return profile;
}

std::optional<ST_APIFEEDPAGE> ParseApiFeedPage(const QByteArray& body) {
    const std::optional<QJsonObject> root = ParseObject(body);
    // An empty "items" array is still a valid page without pictures; only a missing one or another
    // type is unreadable.
    if (!root || !root->value(u"items"_s).isArray())
        return std::nullopt;
    ST_APIFEEDPAGE page;
    for (const QJsonValue& value : root->value(u"items"_s).toArray()) {
        const QJsonObject post = value.toObject();
        const QString caption = post.value(u"caption"_s).toObject().value(u"text"_s).toString();
        // A post without a media type reads as 0 and is treated as a single picture. A carousel
        // contributes only its children, each under the caption of the whole post.
        if (post.value(u"media_type"_s).toInt() != kCarousel) {
            AddPictureOf(post, caption, page);
            continue;
        }
        for (const QJsonValue& child : post.value(u"carousel_media"_s).toArray())
            AddPictureOf(child.toObject(), caption, page);
    }
    page.moreAvailable = root->value(u"more_available"_s).toBool();
    page.nextMaxId = TextOf(root->value(u"next_max_id"_s));
    return page;
}

// A body that is not a JSON object counts as no demand; otherwise the flag or any one of the three
// messages is enough.
bool ApiAnswerAsksForLogin(const QByteArray& body) {
    const std::optional<QJsonObject> root = ParseObject(body);
    if (!root)
        return false;
    const QString message = root->value(u"message"_s).toString();
    return root->value(u"require_login"_s).toBool() || message == u"login_required"_s ||
           message == u"checkpoint_required"_s || message == u"challenge_required"_s;
}
