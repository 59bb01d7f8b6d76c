// Answers shaped like those of Instagram's web API, built from the field names
// the reader relies on, plus the fixture account most cases list.
#pragma once

#include "HttpTestServer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace apifixture {

// One size in which a picture is offered. The reader chooses among several of them by width and
// height.
inline QJsonObject Candidate(const QString& url, int width, int height) {
    return {{QStringLiteral("url"), url},
            {QStringLiteral("width"), width},
            {QStringLiteral("height"), height}};
}

// A picture item (media_type 1). The candidates keep the order given, so a test decides where the
// largest one stands.
inline QJsonObject Image(const QList<QJsonObject>& candidates) {
    QJsonArray list;
    for (const QJsonObject& candidate : candidates)
        list.append(candidate);
    return {{QStringLiteral("media_type"), 1},
            {QStringLiteral("image_versions2"), QJsonObject{{QStringLiteral("candidates"), list}}}};
}

inline QJsonObject Video(const QString& coverUrl) {
    // A video item is a picture item plus versions. It keeps image_versions2 for the cover, and
    // media_type is then changed from 1 to 2.
    QJsonObject video = Image({Candidate(coverUrl, 640, 640)});
    video[QStringLiteral("media_type")] = 2;
    video[QStringLiteral("video_versions")] = QJsonArray{
        QJsonObject{{QStringLiteral("url"), QString(coverUrl + QStringLiteral(".mp4"))}}};
    return video;
}

// An album post (media_type 8). The children carry no caption of their own; Post puts it on the
// carousel around them.
inline QJsonObject Carousel(const QList<QJsonObject>& children) {
    QJsonArray list;
    for (const QJsonObject& child : children)
        list.append(child);
    return {{QStringLiteral("media_type"), 8}, {QStringLiteral("carousel_media"), list}};
}

// A post: the media with its caption, or a null caption as the API gives it.
inline QJsonObject Post(QJsonObject media, const std::optional<QString>& caption) {
    // An absent caption becomes JSON null, while an empty string would become an object with an
    // empty text. The tests use null for posts that have to fall back to the album name.
    media[QStringLiteral("caption")] =
        caption ? QJsonValue(QJsonObject{{QStringLiteral("text"), *caption}})
                : QJsonValue(QJsonValue::Null);
    return media;
}

inline QByteArray FeedPage(const QList<QJsonObject>& posts, bool moreAvailable,
                           const QString& nextMaxId = {}) {
    QJsonArray items;
    for (const QJsonObject& post : posts)
        items.append(post);
    QJsonObject page{{QStringLiteral("items"), items},
                     {QStringLiteral("num_results"), int(posts.size())},
                     {QStringLiteral("more_available"), moreAvailable},
                     {QStringLiteral("status"), QStringLiteral("ok")}};
    if (!nextMaxId.isEmpty())
        page[QStringLiteral("next_max_id")] = nextMaxId;
    return QJsonDocument(page).toJson(QJsonDocument::Compact);
}

// The smallest profile answer: an id and no timeline, so a lookup succeeds but the posts must come
// from another route. The id is a QJsonValue, which lets a caller send it as text or as a number.
inline QByteArray Profile(const QJsonValue& id, bool isPrivate = false) {
    const QJsonObject user{{QStringLiteral("id"), id},
                           {QStringLiteral("username"), QStringLiteral("someone")},
                           {QStringLiteral("is_private"), isPrivate}};
    return QJsonDocument(
               QJsonObject{{QStringLiteral("data"), QJsonObject{{QStringLiteral("user"), user}}},
                           {QStringLiteral("status"), QStringLiteral("ok")}})
        .toJson(QJsonDocument::Compact);
}

// Wraps a body as a JSON reply. The status is free, because refusals carry JSON bodies too.
inline testsupport::HttpReply Json(const QByteArray& body, int status = 200) {
    return testsupport::HttpReply::Text(body, status, "application/json; charset=utf-8");
}

inline const QByteArray kProfilePath = "/api/v1/users/web_profile_info/";
// The account id is part of the path. A reader that took another id from a lookup would ask
// elsewhere and not reach what is served here.
inline const QByteArray kFeedPath = "/api/v1/feed/user/4242/";

// One call of the reader's listing callback. Comparing whole lists of these checks addresses,
// captions and order at once.
struct ST_LISTED {
    QString address;
    QString caption;
    bool operator==(const ST_LISTED&) const = default;
};

// GoogleTest finds this by its name and argument type and prints address and caption when a
// comparison fails.
inline void PrintTo(const ST_LISTED& picture, std::ostream* os) {
    *os << '{' << picture.address.toStdString() << ", " << picture.caption.toStdString() << '}';
}

// The public account "someone" of three feed pages: an image offered in two
// sizes beside a video, a carousel of three, and a post without caption.
struct CPublicAccount {
    explicit CPublicAccount(testsupport::HttpTestServer& server) : server(server) {}

    // Gives an address of the form /pics/sunset.jpg on the test server. It does not check that
    // such a picture is part of the account, so tests make up names of their own with it.
    QString Pic(const char* name) const {
        return server.Url("/pics/") + QString::fromLatin1(name) + QStringLiteral(".jpg");
    }

    QByteArray Page1() const {
        return FeedPage({Post(Image({Candidate(Pic("sunset_small"), 320, 320),
                                     Candidate(Pic("sunset"), 1080, 1350),
                                     Candidate(Pic("sunset_mid"), 640, 800)}),
                              QStringLiteral("Sunset")),
                         Post(Video(Pic("clip")), QStringLiteral("A clip"))},
                        true, QStringLiteral("3100_4242"));
    }
    QByteArray Page2() const {
        return FeedPage({Post(Carousel({Image({Candidate(Pic("trip1"), 1080, 1080)}),
                                        Image({Candidate(Pic("trip2"), 1080, 1080)}),
                                        Image({Candidate(Pic("trip3"), 1080, 1080)})}),
                              QStringLiteral("Trip"))},
                        true, QStringLiteral("3000_4242"));
    }
    QByteArray Page3() const {
        return FeedPage({Post(Image({Candidate(Pic("quiet"), 1080, 1080)}), std::nullopt)}, false);
    }

    // The pictures in listing order; albumName is the caption of the last.
    QList<ST_LISTED> Expected(const QString& albumName) const {
        // Five pictures from three posts, with the video left out, as in a listing without videos.
        // The carousel's caption is repeated for each of its pictures, and the last post has none,
        // so the album name stands in.
        return {{Pic("sunset"), QStringLiteral("Sunset")},
                {Pic("trip1"), QStringLiteral("Trip")},
                {Pic("trip2"), QStringLiteral("Trip")},
                {Pic("trip3"), QStringLiteral("Trip")},
                {Pic("quiet"), albumName}};
    }

    // Serves the profile and the three pages; pictures are 2000 bytes each.
    void Serve() {
        server.Serve(kProfilePath, Json(Profile(QStringLiteral("4242"))));
        server.Serve(kFeedPath, [this](const testsupport::HttpRequest& request) {
            if (request.query == "count=12")
                return Json(Page1());
            if (request.query == "count=12&max_id=3100_4242")
                return Json(Page2());
            if (request.query == "count=12&max_id=3000_4242")
                return Json(Page3());
            return Json("{}", 404);
        });
        server.ServePrefix("/pics/", testsupport::HttpReply::Generated(2000));
    }

    testsupport::HttpTestServer& server;
};

} // namespace apifixture
