#include "sources/api/MediaKindAnswers.h"

#include <QJsonDocument>
#include <QJsonValue>
#include <QRegularExpression>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

constexpr int kVideo = 2;
constexpr int kCarousel = 8;

QJsonValue ParseJson(const QByteArray& body) {
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError)
        return {};
    return document.isObject() ? QJsonValue(document.object()) : QJsonValue(document.array());
}

std::optional<QJsonObject> ParseObject(const QByteArray& body) {
    const QJsonValue root = ParseJson(body);
    return root.isObject() ? std::optional(root.toObject()) : std::nullopt;
}

QJsonObject Child(const QJsonObject& object, const QString& name) {
    return object.value(name).toObject();
}

// The members of "data" that hold a list: a connection ("edges") or a
// reels_media answer ("reels_media"), whatever the query calls its field.
QJsonObject DataMemberWith(const QJsonObject& root, const QString& listName) {
    const QJsonObject data = Child(root, u"data"_s);
    for (auto it = data.constBegin(); it != data.constEnd(); ++it) {
        if (it.value().toObject().value(listName).isArray())
            return it.value().toObject();
    }
    return {};
}

QList<QJsonObject> NodesOf(const QJsonObject& connection) {
    QList<QJsonObject> nodes;
    for (const QJsonValue& edge : connection.value(u"edges"_s).toArray())
        nodes.append(Child(edge.toObject(), u"node"_s));
    return nodes;
}

void ReadPageInfo(const QJsonObject& connection, ST_APIFEEDPAGE& page) {
    const QJsonObject info = Child(connection, u"page_info"_s);
    page.moreAvailable = info.value(u"has_next_page"_s).toBool();
    page.nextCursor = JsonIdText(info.value(u"end_cursor"_s));
}

// "highlight:<n>" (or a bare number) as its digits; empty for anything else,
// as the id goes into later request addresses.
QString HighlightNumber(const QString& id) {
    const QString number = id.startsWith(u"highlight:"_s) ? id.mid(10) : id;
    return IsPlainNumber(number) ? number : QString();
}

QList<ST_HIGHLIGHTENTRY> TrayEntries(const QList<QJsonObject>& entries) {
    QList<ST_HIGHLIGHTENTRY> tray;
    for (const QJsonObject& entry : entries) {
        const QString number = HighlightNumber(JsonIdText(entry.value(u"id"_s)));
        if (!number.isEmpty())
            tray.append({number, entry.value(u"title"_s).toString()});
    }
    return tray;
}

ST_STORYREEL ReelOf(const QJsonObject& reel, bool videos) {
    ST_STORYREEL result;
    result.id = JsonIdText(reel.value(u"id"_s));
    result.title = reel.value(u"title"_s).toString();
    result.ownerName = Child(reel, u"user"_s).value(u"username"_s).toString();
    for (const QJsonValue& item : reel.value(u"items"_s).toArray())
        result.posts.append(ParseApiMediaItem(item.toObject(), videos));
    return result;
}

bool IsVideoItem(const QJsonObject& media) {
    return media.value(u"media_type"_s).toInt() == kVideo || media.value(u"is_video"_s).toBool() ||
           media.contains(u"video_versions"_s);
}

// Whether an item lacks what the listing would take from it: a wanted video
// without its versions, a picture without its versions, a carousel without
// its children.
bool LacksMedia(const QJsonObject& media, bool videos) {
    if (media.value(u"media_type"_s).toInt() == kCarousel) {
        const QJsonArray children = media.value(u"carousel_media"_s).toArray();
        return children.isEmpty() ||
               std::any_of(children.cbegin(), children.cend(), [videos](const QJsonValue& child) {
                   return LacksMedia(child.toObject(), videos);
               });
    }
    if (IsVideoItem(media))
        return videos && LargestVersion(media.value(u"video_versions"_s).toArray(), u"url"_s,
                                        u"width"_s, u"height"_s)
                             .isEmpty();
    return LargestVersion(Child(media, u"image_versions2"_s).value(u"candidates"_s).toArray(),
                          u"url"_s, u"width"_s, u"height"_s)
        .isEmpty();
}

QString MediaIdOf(const QJsonObject& media) {
    if (const QString pk = JsonIdText(media.value(u"pk"_s)); IsPlainNumber(pk))
        return pk;
    const QString id = JsonIdText(media.value(u"id"_s)).section(u'_', 0, 0);
    return IsPlainNumber(id) ? id : QString();
}

// The largest picture one user object offers.
QString AvatarOf(const QJsonObject& user) {
    const QJsonObject hd = Child(user, u"hd_profile_pic_url_info"_s);
    // The HD entry is the original; it wins unless it gives a size that a
    // listed version beats.
    if (hd.value(u"url"_s).isString() && !hd.contains(u"width"_s)) {
        if (const QString address =
                LargestVersion(QJsonArray{hd}, u"url"_s, u"width"_s, u"height"_s);
            !address.isEmpty())
            return address;
    }
    QJsonArray sized = user.value(u"hd_profile_pic_versions"_s).toArray();
    if (!hd.isEmpty())
        sized.prepend(hd);
    if (const QString address = LargestVersion(sized, u"url"_s, u"width"_s, u"height"_s);
        !address.isEmpty())
        return address;
    for (const QString& name : {u"profile_pic_url_hd"_s, u"profile_pic_url"_s}) {
        const QString address =
            LargestVersion(QJsonArray{QJsonObject{{u"url"_s, user.value(name)}}}, u"url"_s,
                           u"width"_s, u"height"_s);
        if (!address.isEmpty())
            return address;
    }
    return {};
}

// The avatar of the first user object named userName, searched depth first.
QString FindAvatarIn(const QJsonValue& value, const QString& userName, int depth) {
    constexpr int kDeepest = 64;
    if (depth > kDeepest)
        return {};
    if (value.isArray()) {
        for (const QJsonValue& member : value.toArray()) {
            if (QString found = FindAvatarIn(member, userName, depth + 1); !found.isEmpty())
                return found;
        }
        return {};
    }
    const QJsonObject object = value.toObject();
    if (object.value(u"username"_s).toString().compare(userName, Qt::CaseInsensitive) == 0) {
        if (QString found = AvatarOf(object); !found.isEmpty())
            return found;
    }
    for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
        if (QString found = FindAvatarIn(it.value(), userName, depth + 1); !found.isEmpty())
            return found;
    }
    return {};
}

} // namespace

std::optional<QList<ST_HIGHLIGHTENTRY>> ParseHighlightsTray(const QByteArray& body) {
    const std::optional<QJsonObject> root = ParseObject(body);
    if (!root)
        return std::nullopt;
    if (root->value(u"tray"_s).isArray()) {
        QList<QJsonObject> entries;
        for (const QJsonValue& entry : root->value(u"tray"_s).toArray())
            entries.append(entry.toObject());
        return TrayEntries(entries);
    }
    const QJsonObject connection = DataMemberWith(*root, u"edges"_s);
    if (connection.isEmpty())
        return std::nullopt;
    return TrayEntries(NodesOf(connection));
}

std::optional<QList<ST_STORYREEL>> ParseReelsMedia(const QByteArray& body, bool videos) {
    const std::optional<QJsonObject> root = ParseObject(body);
    if (!root)
        return std::nullopt;
    QList<QJsonObject> reels;
    QJsonObject holder =
        root->value(u"reels_media"_s).isArray() ? *root : DataMemberWith(*root, u"reels_media"_s);
    if (!holder.isEmpty()) {
        for (const QJsonValue& reel : holder.value(u"reels_media"_s).toArray())
            reels.append(reel.toObject());
    } else if (root->value(u"reels"_s).isObject()) {
        for (const QJsonValue& reel : Child(*root, u"reels"_s))
            reels.append(reel.toObject());
    } else if (holder = DataMemberWith(*root, u"edges"_s); !holder.isEmpty()) {
        reels = NodesOf(holder);
    } else {
        return std::nullopt;
    }
    QList<ST_STORYREEL> result;
    for (const QJsonObject& reel : reels)
        result.append(ReelOf(reel, videos));
    return result;
}

std::optional<ST_APIFEEDPAGE> ParseReelsTabPage(const QByteArray& body, bool videos) {
    const std::optional<QJsonObject> root = ParseObject(body);
    if (!root)
        return std::nullopt;
    // A clip stands as "media" in its entry; an entry without it is the clip.
    const auto postOf = [videos](const QJsonObject& entry) {
        return ParseApiMediaItem(entry.contains(u"media"_s) ? Child(entry, u"media"_s) : entry,
                                 videos);
    };
    ST_APIFEEDPAGE page;
    if (root->value(u"items"_s).isArray()) {
        for (const QJsonValue& entry : root->value(u"items"_s).toArray())
            page.posts.append(postOf(entry.toObject()));
        const QJsonObject paging = Child(*root, u"paging_info"_s);
        page.moreAvailable = paging.value(u"more_available"_s).toBool();
        page.nextCursor = JsonIdText(paging.value(u"max_id"_s));
        return page;
    }
    const QJsonObject connection = DataMemberWith(*root, u"edges"_s);
    if (connection.isEmpty())
        return std::nullopt;
    for (const QJsonObject& node : NodesOf(connection))
        page.posts.append(postOf(node));
    ReadPageInfo(connection, page);
    return page;
}

std::optional<ST_APIFEEDPAGE> ParseTaggedPage(const QByteArray& body, bool videos) {
    const std::optional<QJsonObject> root = ParseObject(body);
    if (!root)
        return std::nullopt;
    QList<QJsonObject> items;
    ST_APIFEEDPAGE tagged;
    if (root->value(u"items"_s).isArray()) {
        for (const QJsonValue& item : root->value(u"items"_s).toArray())
            items.append(item.toObject());
        tagged.moreAvailable = root->value(u"more_available"_s).toBool();
        tagged.nextCursor = JsonIdText(root->value(u"next_max_id"_s));
    } else if (const QJsonObject connection = DataMemberWith(*root, u"edges"_s);
               !connection.isEmpty()) {
        items = NodesOf(connection);
        ReadPageInfo(connection, tagged);
    } else {
        return std::nullopt;
    }
    for (const QJsonObject& item : items) {
        if (LacksMedia(item, videos)) {
            if (const QString mediaId = MediaIdOf(item); !mediaId.isEmpty())
                tagged.lacking.append(
                    {tagged.posts.size(), mediaId, JsonIdText(item.value(u"code"_s))});
        }
        tagged.posts.append(ParseApiMediaItem(item, videos));
    }
    return tagged;
}

QString FindAvatarAddress(const QByteArray& body, const QString& userName) {
    if (userName.isEmpty())
        return {};
    if (const QJsonValue root = ParseJson(body); !root.isUndefined() && !root.isNull())
        return FindAvatarIn(root, userName, 0);
    // An account page: its data stands in JSON script blocks.
    static const QRegularExpression block(
        uR"re(<script\b[^>]*\btype="application/json"[^>]*>(.*?)</script>)re"_s,
        QRegularExpression::DotMatchesEverythingOption);
    auto blocks = block.globalMatch(QString::fromUtf8(body));
    while (blocks.hasNext()) {
        const QJsonValue json = ParseJson(blocks.next().captured(1).toUtf8());
        if (QString found = FindAvatarIn(json, userName, 0); !found.isEmpty())
            return found;
    }
    return {};
}
