#include "sources/api/InstagramApiJson.h"

#include "sources/api/SitePages.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QRegularExpression>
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

QJsonObject Child(const QJsonObject& object, const QString& name) {
    return object.value(name).toObject();
}

// Ids and cursors come as strings, occasionally as numbers.
// A number that is no whole one (12.75, 1e300) is neither: it reads as empty,
// never as the 0 it would round to.
QString TextOf(const QJsonValue& value) {
    if (value.isString())
        return value.toString();
    constexpr qint64 kNotWhole = std::numeric_limits<qint64>::min();
    if (const qint64 whole = value.toInteger(kNotWhole); value.isDouble() && whole != kNotWhole)
        return QString::number(whole);
    return {};
}

// An id field as the answer had it, for the message that refuses it.
QString ShownIdValue(const QJsonValue& value) {
    constexpr qsizetype kShownLength = 40;
    QString shown;
    if (value.isString())
        shown = value.toString();
    else if (value.isDouble())
        shown = QString::number(value.toDouble());
    else
        shown = QString::fromUtf8(
            QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact).chopped(1).sliced(1));
    return shown.size() > kShownLength ? shown.first(kShownLength) + u'\u2026' : shown;
}

// The profile of an answer whose id field is id: none without the field, a
// refused one when it holds no account id.
std::optional<ST_APIPROFILE> ProfileWithId(const QJsonValue& id) {
    if (id.isUndefined() || id.isNull())
        return std::nullopt;
    ST_APIPROFILE profile;
    if (const QString text = TextOf(id); IsAccountId(text))
        profile.userId = text;
    else
        profile.refusedId = ShownIdValue(id);
    return profile;
}

bool IsWebAddress(const QString& text) {
    return text.startsWith(u"https://"_s, Qt::CaseInsensitive) ||
           text.startsWith(u"http://"_s, Qt::CaseInsensitive);
}

// The sizes are the answer's to choose: a product beyond 64 bits saturates
// instead of overflowing.
qint64 PixelArea(qint64 width, qint64 height) {
    qint64 area = 0;
    if (qMulOverflow(width, height, &area))
        return (width < 0) == (height < 0) ? std::numeric_limits<qint64>::max()
                                           : std::numeric_limits<qint64>::min();
    return area;
}

// The entry with the most pixels; the first one when none gives its size.
QString Largest(const QJsonArray& entries, const QString& urlKey, const QString& widthKey,
                const QString& heightKey) {
    QString best;
    qint64 bestArea = -1;
    for (const QJsonValue& value : entries) {
        const QJsonObject entry = value.toObject();
        const QString address = entry.value(urlKey).toString();
        if (!IsWebAddress(address))
            continue;
        const qint64 area =
            PixelArea(entry.value(widthKey).toInteger(), entry.value(heightKey).toInteger());
        if (area > bestArea) {
            best = address;
            bestArea = area;
        }
    }
    return best;
}

// The picture's own id: "pk", or "id" without the "_<owner>" the API appends.
QString MediaIdOf(const QJsonObject& media) {
    QString id = TextOf(media.value(u"pk"_s));
    if (id.isEmpty())
        id = TextOf(media.value(u"id"_s)).section(u'_', 0, 0);
    return IsPlainNumber(id) ? id : QString();
}

// A pinned post stands above newer ones: the API names the users who pinned
// it (timeline_pinned_user_ids), the older nodes likewise (pinned_for_users).
bool IsPinned(const QJsonObject& media) {
    for (const QString& name : {u"timeline_pinned_user_ids"_s, u"pinned_for_users"_s}) {
        if (!media.value(name).toArray().isEmpty())
            return true;
    }
    return false;
}

void TakePostFacts(const QJsonObject& media, const QString& codeKey, const QString& timeKey,
                   ST_APIPOST& post) {
    post.id = MediaIdOf(media);
    post.code = media.value(codeKey).toString();
    post.pinned = IsPinned(media);
    post.takenAt = media.value(timeKey).toInteger();
}

QString PostKey(const QJsonObject& media, const QString& codeKey) {
    for (const QString& name : {codeKey, u"pk"_s, u"id"_s}) {
        const QString key = TextOf(media.value(name));
        if (!key.isEmpty())
            return key;
    }
    return {};
}

// --- media items: REST feed, logged-in query, media info ---

bool IsMediaItemVideo(const QJsonObject& media) {
    return media.value(u"media_type"_s).toInt() == kVideo || media.contains(u"video_versions"_s);
}

// A video gives its largest version when videos are wanted and nothing
// otherwise: its cover picture never stands in for it.
void AddMediaItemFile(const QJsonObject& media, const QString& caption, bool videos,
                      ST_APIPOST& post) {
    QString address;
    if (IsMediaItemVideo(media)) {
        if (videos)
            address = Largest(media.value(u"video_versions"_s).toArray(), u"url"_s, u"width"_s,
                              u"height"_s);
    } else {
        address = Largest(Child(media, u"image_versions2"_s).value(u"candidates"_s).toArray(),
                          u"url"_s, u"width"_s, u"height"_s);
        // The visitor's nodes may give the displayed picture only.
        if (address.isEmpty() && IsWebAddress(media.value(u"display_uri"_s).toString()))
            address = media.value(u"display_uri"_s).toString();
    }
    if (!address.isEmpty())
        post.pictures.append(ST_APIPICTURE{address, caption, MediaIdOf(media)});
}

ST_APIPOST MediaItemPost(const QJsonObject& item, bool videos) {
    ST_APIPOST post;
    post.key = PostKey(item, u"code"_s);
    TakePostFacts(item, u"code"_s, u"taken_at"_s, post);
    const QString caption = Child(item, u"caption"_s).value(u"text"_s).toString();
    if (item.value(u"media_type"_s).toInt() != kCarousel) {
        AddMediaItemFile(item, caption, videos, post);
        return post;
    }
    for (const QJsonValue& child : item.value(u"carousel_media"_s).toArray())
        AddMediaItemFile(child.toObject(), caption, videos, post);
    return post;
}

// --- older nodes: profile answer, logged-out query ---

void AddNodeFile(const QJsonObject& node, const QString& caption, bool videos, ST_APIPOST& post) {
    QString address;
    if (node.value(u"is_video"_s).toBool()) {
        if (videos && IsWebAddress(node.value(u"video_url"_s).toString()))
            address = node.value(u"video_url"_s).toString();
    } else {
        address = Largest(node.value(u"display_resources"_s).toArray(), u"src"_s, u"config_width"_s,
                          u"config_height"_s);
        const QString display = node.value(u"display_url"_s).toString();
        if (IsWebAddress(display))
            address = display;
    }
    if (!address.isEmpty())
        post.pictures.append(ST_APIPICTURE{address, caption, MediaIdOf(node)});
}

ST_APIPOST NodePost(const QJsonObject& node, bool videos) {
    ST_APIPOST post;
    post.key = PostKey(node, u"shortcode"_s);
    TakePostFacts(node, u"shortcode"_s, u"taken_at_timestamp"_s, post);
    const QJsonArray captions = Child(node, u"edge_media_to_caption"_s).value(u"edges"_s).toArray();
    const QString caption =
        captions.isEmpty()
            ? QString()
            : Child(captions.first().toObject(), u"node"_s).value(u"text"_s).toString();
    const QJsonArray children =
        Child(node, u"edge_sidecar_to_children"_s).value(u"edges"_s).toArray();
    if (children.isEmpty()) {
        AddNodeFile(node, caption, videos, post);
        return post;
    }
    for (const QJsonValue& child : children)
        AddNodeFile(Child(child.toObject(), u"node"_s), caption, videos, post);
    return post;
}

// A connection of edges with page_info, as both GraphQL queries give them.
std::optional<ST_APIFEEDPAGE> ConnectionPage(const QJsonObject& connection, bool videos,
                                             ST_APIPOST (*postOf)(const QJsonObject&, bool)) {
    if (!connection.value(u"edges"_s).isArray())
        return std::nullopt;
    ST_APIFEEDPAGE page;
    for (const QJsonValue& edge : connection.value(u"edges"_s).toArray())
        page.posts.append(postOf(Child(edge.toObject(), u"node"_s), videos));
    const QJsonObject info = Child(connection, u"page_info"_s);
    page.moreAvailable = info.value(u"has_next_page"_s).toBool();
    page.nextCursor = TextOf(info.value(u"end_cursor"_s));
    return page;
}

QString CoverOf(const QJsonObject& user) {
    for (const QString& name : {u"profile_pic_url_hd"_s, u"profile_pic_url"_s}) {
        const QString address = user.value(name).toString();
        if (IsWebAddress(address))
            return address;
    }
    return {};
}

ST_APIMEDIAINFO MediaItemInfo(const QJsonObject& item, bool videos) {
    ST_APIMEDIAINFO info;
    const QJsonObject user = Child(item, u"user"_s);
    info.ownerName = user.value(u"username"_s).toString();
    info.coverAddress = CoverOf(user);
    info.post = MediaItemPost(item, videos);
    return info;
}

std::optional<ST_APIMEDIAINFO> MediaInfoOf(const QJsonObject& answer, bool videos) {
    const QJsonArray items = answer.value(u"items"_s).toArray();
    if (items.isEmpty() || !items.first().isObject())
        return std::nullopt;
    return MediaItemInfo(items.first().toObject(), videos);
}

} // namespace

bool IsPlainNumber(const QString& text) {
    return !text.isEmpty() &&
           std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

bool IsAccountId(const QString& text) {
    constexpr qsizetype kLongestId = 19; // digits of the largest 64-bit number
    bool fits = false;
    return IsPlainNumber(text) && text.size() <= kLongestId && text.front() != u'0' &&
           (text.toLongLong(&fits), fits);
}

QString RefusedAccountIdText(const QString& id) {
    return QCoreApplication::translate("InstagramApiJson", "账号编号不是正整数：%1").arg(id);
}

std::optional<ST_APIPROFILE> ParseApiProfile(const QByteArray& body, bool videos) {
    const std::optional<QJsonObject> root = ParseObject(body);
    if (!root)
        return std::nullopt;
    const QJsonValue userValue = Child(*root, u"data"_s).value(u"user"_s);
    if (!userValue.isObject())
        return std::nullopt;
    const QJsonObject user = userValue.toObject();
    std::optional<ST_APIPROFILE> found = ProfileWithId(user.value(u"id"_s));
    if (!found || found->userId.isEmpty())
        return found;
    ST_APIPROFILE& profile = *found;
    profile.isPrivate = user.value(u"is_private"_s).toBool();
    profile.viewerFollows = ViewerFollows(user);
    profile.coverAddress = CoverOf(user);
    const QJsonObject timeline = Child(user, u"edge_owner_to_timeline_media"_s);
    if (timeline.contains(u"count"_s))
        profile.postCount = timeline.value(u"count"_s).toInt(-1);
    profile.firstPosts = ConnectionPage(timeline, videos, &NodePost);
    return found;
}

std::optional<ST_APIPROFILE> ParseTopSearch(const QByteArray& body, const QString& userName) {
    const std::optional<QJsonObject> root = ParseObject(body);
    if (!root)
        return std::nullopt;
    for (const QJsonValue& entry : root->value(u"users"_s).toArray()) {
        const QJsonObject user = Child(entry.toObject(), u"user"_s);
        if (user.value(u"username"_s).toString().compare(userName, Qt::CaseInsensitive) != 0)
            continue;
        std::optional<ST_APIPROFILE> found = ProfileWithId(user.value(u"pk"_s));
        if (!found || found->userId.isEmpty()) {
            if (std::optional<ST_APIPROFILE> second = ProfileWithId(user.value(u"pk_id"_s)))
                found = std::move(second);
        }
        if (!found || found->userId.isEmpty())
            return found;
        ST_APIPROFILE& profile = *found;
        profile.isPrivate = user.value(u"is_private"_s).toBool();
        profile.viewerFollows = ViewerFollows(user);
        profile.coverAddress = CoverOf(user);
        return found;
    }
    return std::nullopt;
}

QString FindIdInAccountPage(const QByteArray& page, const QString& userName) {
    static const QRegularExpression profileId(uR"re("profile_id"\s*:\s*"(\d+)")re"_s);
    const QString text = QString::fromUtf8(page);
    if (const QRegularExpressionMatch match = profileId.match(text); match.hasMatch())
        return match.captured(1);
    // Otherwise the "id" closest to the account's user name in the same object.
    static const QRegularExpression anyId(uR"re("(?:id|pk)"\s*:\s*"(\d+)")re"_s);
    constexpr qsizetype kNear = 2000;
    const QString nameField = u"\"username\":\""_s + userName + u'"';
    QString best;
    qsizetype bestDistance = kNear + 1;
    for (qsizetype at = text.indexOf(nameField, 0, Qt::CaseInsensitive); at >= 0;
         at = text.indexOf(nameField, at + 1, Qt::CaseInsensitive)) {
        const qsizetype from = std::max<qsizetype>(0, at - kNear);
        auto matches = anyId.globalMatch(QStringView(text).mid(from, 2 * kNear + nameField.size()));
        while (matches.hasNext()) {
            const QRegularExpressionMatch match = matches.next();
            const qsizetype distance = std::abs(from + match.capturedStart() - at);
            if (distance < bestDistance) {
                bestDistance = distance;
                best = match.captured(1);
            }
        }
    }
    return best;
}

std::optional<ST_APIFEEDPAGE> ParseApiFeedPage(const QByteArray& body, bool videos) {
    const std::optional<QJsonObject> root = ParseObject(body);
    if (!root || !root->value(u"items"_s).isArray())
        return std::nullopt;
    ST_APIFEEDPAGE page;
    for (const QJsonValue& value : root->value(u"items"_s).toArray())
        page.posts.append(MediaItemPost(value.toObject(), videos));
    page.moreAvailable = root->value(u"more_available"_s).toBool();
    page.nextCursor = TextOf(root->value(u"next_max_id"_s));
    const QJsonObject user = Child(*root, u"user"_s);
    for (const QString& name : {u"pk"_s, u"pk_id"_s, u"id"_s}) {
        if (const QString id = TextOf(user.value(name)); IsAccountId(id)) {
            page.ownerId = id;
            break;
        }
    }
    page.ownerName = user.value(u"username"_s).toString();
    page.isPrivate = user.value(u"is_private"_s).toBool();
    return page;
}

std::optional<ST_APIFEEDPAGE> ParseLoggedInQueryPage(const QByteArray& body, bool videos) {
    const std::optional<QJsonObject> root = ParseObject(body);
    if (!root)
        return std::nullopt;
    return ConnectionPage(
        Child(Child(*root, u"data"_s), u"xdt_api__v1__feed__user_timeline_graphql_connection"_s),
        videos, &MediaItemPost);
}

std::optional<ST_APIFEEDPAGE> ParseLoggedOutQueryPage(const QByteArray& body, bool videos) {
    const std::optional<QJsonObject> root = ParseObject(body);
    if (!root)
        return std::nullopt;
    return ConnectionPage(
        Child(Child(Child(*root, u"data"_s), u"user"_s), u"edge_owner_to_timeline_media"_s), videos,
        &NodePost);
}

std::optional<ST_APIMEDIAINFO> ParseMediaInfo(const QByteArray& body, bool videos) {
    const std::optional<QJsonObject> root = ParseObject(body);
    return root ? MediaInfoOf(*root, videos) : std::nullopt;
}

std::optional<ST_APIMEDIAINFO> ParsePostQuery(const QByteArray& body, bool videos) {
    const std::optional<QJsonObject> root = ParseObject(body);
    if (!root)
        return std::nullopt;
    return MediaInfoOf(Child(Child(*root, u"data"_s), u"xdt_api__v1__media__shortcode__web_info"_s),
                       videos);
}

std::optional<ST_APIMEDIAINFO> ParsePostPage(const QByteArray& page, bool videos) {
    const std::optional<QJsonObject> item = ReadPostPageMedia(page);
    return item ? std::optional(MediaItemInfo(*item, videos)) : std::nullopt;
}

ST_PAGETOKENS FindPageTokens(const QByteArray& page) {
    const ST_SITETOKENS tokens = ReadSiteTokens(page);
    return {tokens.lsd, tokens.fbDtsg, tokens.av};
}

std::optional<ST_APIFEEDPAGE> ParseVisitorQueryPage(const QByteArray& body, bool videos) {
    const std::optional<QJsonObject> root = ParseObject(body);
    if (!root)
        return std::nullopt;
    const QJsonObject node = Child(Child(*root, u"data"_s), u"node"_s);
    const QJsonValue connection = node.value(u"polaris_ordered_timeline_connection"_s);
    if (connection.isNull() && node.contains(u"polaris_ordered_timeline_connection"_s)) {
        ST_APIFEEDPAGE limit;
        limit.anonymousLimit = true;
        return limit;
    }
    return ConnectionPage(connection.toObject(), videos, &MediaItemPost);
}

std::optional<ST_APIPROFILE> ParseAccountPage(const QByteArray& page, const QString& userName,
                                              bool videos) {
    const ST_ACCOUNTPAGE account = ReadAccountPage(page, userName);
    if (account.kind != AccountPageKind::Account)
        return std::nullopt;
    ST_APIPROFILE profile;
    profile.userId = account.userId;
    profile.isPrivate = account.isPrivate;
    profile.viewerFollows = account.viewerFollows;
    if (account.firstPosts) {
        profile.firstPosts = ConnectionPage(*account.firstPosts, videos, &MediaItemPost);
        if (profile.firstPosts) {
            profile.firstPosts->ownerId = account.userId;
            profile.firstPosts->isPrivate = account.isPrivate;
        }
    }
    return profile;
}

ST_APIPOST ParseApiMediaItem(const QJsonObject& item, bool videos) {
    return MediaItemPost(item, videos);
}

std::optional<bool> ViewerFollows(const QJsonObject& user) {
    if (const QJsonValue followed = user.value(u"followed_by_viewer"_s); followed.isBool())
        return followed.toBool();
    if (const QJsonValue following = Child(user, u"friendship_status"_s).value(u"following"_s);
        following.isBool())
        return following.toBool();
    return std::nullopt;
}

QString JsonIdText(const QJsonValue& value) {
    return TextOf(value);
}

QString LargestVersion(const QJsonArray& entries, const QString& urlKey, const QString& widthKey,
                       const QString& heightKey) {
    return Largest(entries, urlKey, widthKey, heightKey);
}
