// Answers shaped like those of Instagram's web API, built from the field names
// the reader relies on, for the cases that need an odd item or page of their
// own; the fixture account most cases list is data (tests/data/api/public-account),
// as are the service's usual answers.
#pragma once

#include "ApiDataServe.h"
#include "HttpTestServer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace apifixture {

// The size is only what the answer claims; nothing here compares it with the picture at url.
inline QJsonObject Candidate(const QString& url, int width, int height) {
    return {{QStringLiteral("url"), url},
            {QStringLiteral("width"), width},
            {QStringLiteral("height"), height}};
}

// Keeps the candidates in the order given, so a case can put the largest one anywhere. An empty
// list still gives a candidates array, with nothing in it.
inline QJsonObject Image(const QList<QJsonObject>& candidates) {
    QJsonArray list;
    for (const QJsonObject& candidate : candidates)
        list.append(candidate);
    return {{QStringLiteral("media_type"), 1},
            {QStringLiteral("image_versions2"), QJsonObject{{QStringLiteral("candidates"), list}}}};
}

inline QJsonObject Video(const QString& coverUrl) {
    // Starts from Image so that the cover stays in image_versions2, where a picture has its own
    // candidates; media_type must then be overwritten, or the item would still call itself a
    // picture.
    QJsonObject video = Image({Candidate(coverUrl, 640, 640)});
    video[QStringLiteral("media_type")] = 2;
    // The video's address is derived from the cover's: "/a.jpg" gives "/a.jpg.mp4". This single
    // version carries no size, unlike those of VideoOf.
    video[QStringLiteral("video_versions")] = QJsonArray{
        QJsonObject{{QStringLiteral("url"), QString(coverUrl + QStringLiteral(".mp4"))}}};
    return video;
}

// A video with its versions, largest in the middle, and its cover picture.
inline QJsonObject VideoOf(const QString& smallUrl, const QString& largeUrl,
                           const QString& coverUrl) {
    QJsonObject video = Image({Candidate(coverUrl, 1080, 1920)});
    video[QStringLiteral("media_type")] = 2;
    // The first and last versions share smallUrl and only the middle one has largeUrl, so a reader
    // that takes either end instead of comparing sizes gets the wrong address.
    video[QStringLiteral("video_versions")] =
        QJsonArray{QJsonObject{{QStringLiteral("url"), smallUrl},
                               {QStringLiteral("width"), 480},
                               {QStringLiteral("height"), 854},
                               {QStringLiteral("type"), 102}},
                   QJsonObject{{QStringLiteral("url"), largeUrl},
                               {QStringLiteral("width"), 720},
                               {QStringLiteral("height"), 1280},
                               {QStringLiteral("type"), 101}},
                   QJsonObject{{QStringLiteral("url"), smallUrl},
                               {QStringLiteral("width"), 360},
                               {QStringLiteral("height"), 640},
                               {QStringLiteral("type"), 103}}};
    return video;
}

// Gives a media item (or node) the code that tells it apart.
inline QJsonObject WithCode(QJsonObject media, const QString& code) {
    // media is taken by value, so the caller's object is unchanged and one item can be given
    // several codes.
    media[QStringLiteral("code")] = code;
    // Code "abc" gives pk "abcpk". The explicit QString matters when Qt's string builder is
    // enabled: the sum is then a builder type, which does not convert to a JSON value by itself.
    media[QStringLiteral("pk")] = QString(code + QStringLiteral("pk"));
    return media;
}

// The carousel has no picture of its own at the top level: a reader must go through
// carousel_media, whose order is that of children.
inline QJsonObject Carousel(const QList<QJsonObject>& children) {
    QJsonArray list;
    for (const QJsonObject& child : children)
        list.append(child);
    return {{QStringLiteral("media_type"), 8}, {QStringLiteral("carousel_media"), list}};
}

// A post: the media with its caption, or a null caption as the API gives it.
inline QJsonObject Post(QJsonObject media, const std::optional<QString>& caption) {
    // The caption key is written in both cases. An empty string still gives an object with an
    // empty text, which is not the same as the null of a missing caption. Both branches are
    // wrapped in QJsonValue because the conditional needs one common type.
    media[QStringLiteral("caption")] =
        caption ? QJsonValue(QJsonObject{{QStringLiteral("text"), *caption}})
                : QJsonValue(QJsonValue::Null);
    return media;
}

// QJsonObject keeps its keys sorted, so equal objects give equal bytes whatever order their fields
// were set in.
inline QByteArray Compact(const QJsonObject& object) {
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// A page of the answer files (tests/data/api/common) around these items.
inline QByteArray PageOf(const QString& file, const QList<QJsonObject>& items, bool more,
                         const QString& cursor) {
    CTemplateValues values;
    // Without this a page of no items would leave the list undeclared, as Add is then never
    // called.
    values.DeclareList(QStringLiteral("items"));
    // Each item goes in as finished JSON text under the one name raw, so odd or missing fields
    // need no value names of their own.
    for (const QJsonObject& item : items)
        values.Add(QStringLiteral("items"))
            .Set(QStringLiteral("raw"), QString::fromUtf8(Compact(item)));
    // num_results is counted from items, while more and cursor are taken as given and not checked
    // against each other.
    values.Set(QStringLiteral("num_results"), QString::number(items.size()))
        .Set(QStringLiteral("more_available"),
             more ? QStringLiteral("true") : QStringLiteral("false"))
        .Set(QStringLiteral("next_cursor"), cursor);
    return FillTemplate(ReadApiDataFile(file), values, ReadApiDataFile);
}

inline QByteArray FeedPage(const QList<QJsonObject>& posts, bool moreAvailable,
                           const QString& nextMaxId = {}) {
    // A page may say that more is available and still carry no cursor, since nextMaxId defaults to
    // empty; a case can use this to build a contradictory page.
    return PageOf(QStringLiteral("common/feed-page.json"), posts, moreAvailable, nextMaxId);
}

// A node of the older shape (profile answer, logged-out query): a picture, or a
// video with its cover, or a sidecar of children.
inline QJsonObject Node(const QString& shortcode, const QString& displayUrl,
                        const QString& caption = {}, const QString& videoUrl = {}) {
    // videoUrl alone decides the kind: __typename, is_video and the presence of video_url all
    // follow from it and so agree. The size is fixed at 1080 by 1080.
    QJsonObject node{
        {QStringLiteral("__typename"),
         videoUrl.isEmpty() ? QStringLiteral("GraphImage") : QStringLiteral("GraphVideo")},
        {QStringLiteral("id"), QString(shortcode + QStringLiteral("id"))},
        {QStringLiteral("shortcode"), shortcode},
        {QStringLiteral("display_url"), displayUrl},
        {QStringLiteral("dimensions"),
         QJsonObject{{QStringLiteral("height"), 1080}, {QStringLiteral("width"), 1080}}},
        {QStringLiteral("is_video"), !videoUrl.isEmpty()}};
    if (!videoUrl.isEmpty())
        node[QStringLiteral("video_url")] = videoUrl;
    // Without a caption the edges array is present but empty, so a reader has to check it before
    // taking the first entry.
    QJsonArray captions;
    if (!caption.isEmpty())
        captions.append(
            QJsonObject{{QStringLiteral("node"), QJsonObject{{QStringLiteral("text"), caption}}}});
    node[QStringLiteral("edge_media_to_caption")] =
        QJsonObject{{QStringLiteral("edges"), captions}};
    return node;
}

inline QJsonObject Sidecar(QJsonObject node, const QList<QJsonObject>& children) {
    QJsonArray edges;
    for (const QJsonObject& child : children)
        edges.append(QJsonObject{{QStringLiteral("node"), child}});
    // Replaces the type Node set, while the node's other fields, such as display_url and the
    // caption, stay as they were. Children are wrapped in "node" objects, the same way Connection
    // wraps its entries.
    node[QStringLiteral("__typename")] = QStringLiteral("GraphSidecar");
    node[QStringLiteral("edge_sidecar_to_children")] =
        QJsonObject{{QStringLiteral("edges"), edges}};
    return node;
}

// edges + page_info, as both GraphQL queries and the profile answer give them.
inline QJsonObject Connection(const QList<QJsonObject>& nodes, bool hasNext,
                              const QString& endCursor = {}, int count = -1) {
    QJsonArray edges;
    for (const QJsonObject& node : nodes)
        edges.append(QJsonObject{{QStringLiteral("node"), node}});
    // An empty cursor is written as JSON null, not as an empty string. hasNext is independent of
    // it, so a page can claim a next one without saying where it starts.
    QJsonObject connection{{QStringLiteral("edges"), edges},
                           {QStringLiteral("page_info"),
                            QJsonObject{{QStringLiteral("has_next_page"), hasNext},
                                        {QStringLiteral("end_cursor"),
                                         endCursor.isEmpty() ? QJsonValue(QJsonValue::Null)
                                                             : QJsonValue(endCursor)}}}};
    // The default of -1 leaves the key out; 0 is written, so an account without posts can be told
    // from an answer that gives no count.
    if (count >= 0)
        connection[QStringLiteral("count")] = count;
    return connection;
}

// The logged-in query's answer: media items in edges[].node.
inline QByteArray LoggedInQueryPage(const QList<QJsonObject>& items, bool hasNext,
                                    const QString& endCursor = {}) {
    // Fills the same value names as FeedPage, so hasNext goes in as more_available and endCursor
    // as next_cursor; only the file differs.
    return PageOf(QStringLiteral("common/timeline-page.json"), items, hasNext, endCursor);
}

// The logged-out query's answer: older nodes under data.user.
inline QByteArray LoggedOutQueryPage(const QList<QJsonObject>& nodes, bool hasNext,
                                     const QString& endCursor = {}) {
    // Built in code rather than from an answer file, and with no count, since Connection is called
    // without one. The nodes are expected in the shape Node and Sidecar give.
    return Compact(
        QJsonObject{{QStringLiteral("data"),
                     QJsonObject{{QStringLiteral("user"),
                                  QJsonObject{{QStringLiteral("edge_owner_to_timeline_media"),
                                               Connection(nodes, hasNext, endCursor)}}}}},
                    {QStringLiteral("status"), QStringLiteral("ok")}});
}

// A web_profile_info answer carrying the first posts, as it does without a login.
inline QByteArray ProfileWithPosts(const QString& id, const QJsonObject& timeline,
                                   const QString& picture = {}) {
    // timeline goes in as it is, so it should come from Connection, whose count argument can add
    // the number of posts.
    QJsonObject user{{QStringLiteral("id"), id},
                     {QStringLiteral("username"), QStringLiteral("someone")},
                     {QStringLiteral("is_private"), false},
                     {QStringLiteral("edge_owner_to_timeline_media"), timeline}};
    if (!picture.isEmpty()) {
        // The small picture differs from the large one only in its query. A server route on the
        // plain path ignores the query and so serves both, while the addresses still compare as
        // different.
        user[QStringLiteral("profile_pic_url")] = QString(picture + QStringLiteral("?s=150"));
        user[QStringLiteral("profile_pic_url_hd")] = picture;
    }
    return Compact(
        QJsonObject{{QStringLiteral("data"), QJsonObject{{QStringLiteral("user"), user}}},
                    {QStringLiteral("status"), QStringLiteral("ok")}});
}

inline QByteArray TopSearch(const QList<std::pair<QString, QString>>& users) {
    QJsonArray list;
    // Positions count from 0 in the order given: the second user gets position 1. Users are not
    // merged, so a repeated name appears twice.
    int position = 0;
    for (const auto& [name, pk] : users)
        list.append(QJsonObject{
            {QStringLiteral("position"), position++},
            {QStringLiteral("user"), QJsonObject{{QStringLiteral("pk"), pk},
                                                 {QStringLiteral("pk_id"), pk},
                                                 {QStringLiteral("username"), name},
                                                 {QStringLiteral("is_private"), false}}}});
    // The other two result kinds are present but empty, so only users can match.
    return Compact(QJsonObject{{QStringLiteral("users"), list},
                               {QStringLiteral("places"), QJsonArray()},
                               {QStringLiteral("hashtags"), QJsonArray()},
                               {QStringLiteral("status"), QStringLiteral("ok")}});
}

// /api/v1/media/<id>/info/: the one item, with its owner.
inline QByteArray MediaInfo(QJsonObject item, const QString& owner) {
    // Replaces any user the item already had. The owner's pk is fixed and is the same number that
    // kFeedPath contains, so the owner leads to that feed.
    item[QStringLiteral("user")] = QJsonObject{{QStringLiteral("username"), owner},
                                               {QStringLiteral("pk"), QStringLiteral("4242")}};
    return Compact(QJsonObject{{QStringLiteral("items"), QJsonArray{item}},
                               {QStringLiteral("num_results"), 1},
                               {QStringLiteral("status"), QStringLiteral("ok")}});
}

// These paths have no '?', so a route scripted with one of them matches whatever query is sent.
inline const QByteArray kTopSearchPath = "/web/search/topsearch/";
inline const QByteArray kQueryPath = "/graphql/query";
inline const QByteArray kWebQueryPath = "/api/graphql";

// The visitor query's answer of November 2026: media items in
// data.node.polaris_ordered_timeline_connection.
inline QByteArray VisitorQueryPage(const QList<QJsonObject>& items, bool hasNext,
                                   const QString& endCursor = {}) {
    // Connection is shared with the logged-out answer, but here the entries are media items, as
    // Image or Video build them, and not the older nodes.
    return Compact(QJsonObject{
        {QStringLiteral("data"),
         QJsonObject{{QStringLiteral("node"),
                      QJsonObject{{QStringLiteral("polaris_ordered_timeline_connection"),
                                   Connection(items, hasNext, endCursor)}}}}},
        {QStringLiteral("status"), QStringLiteral("ok")}});
}

// A page of the site as a navigation gets it: its tokens (fb_dtsg and av
// when signed in) and, for an account page, the account (pk and the fbid
// id) and its embedded first posts.
inline QByteArray SitePage(bool signedIn, const QString& pk = {},
                           const std::optional<QJsonObject>& firstPosts = {}) {
    // The define list is opened here and closed only after the last entry is appended, so the
    // entries in between must each start with their own comma. The LSD token is present whether
    // signed in or not.
    QByteArray page = "<html><script type=\"application/json\" data-sjs>"
                      "{\"define\":[[\"LSD\",[],{\"token\":\"lsd1\"},323]";
    if (signedIn)
        page += ",[\"DTSGInitialData\",[],{\"token\":\"dtsg1\"},258]";
    // The user id entry is written in both cases, with "0" when signed out, so its presence alone
    // does not mean a login. The QByteArray around the first literal is needed because two plain
    // character pointers cannot be added.
    page += QByteArray(",[\"CurrentUserInitialData\",[],{\"IG_USER_EIMU\":\"") +
            (signedIn ? "77" : "0") + "\"},270]]}</script>";
    // Without a pk the page carries only its tokens, and firstPosts is ignored.
    if (!pk.isEmpty()) {
        // pk comes from the caller while id is a fixed, different number, so a reader that takes
        // one for the other is noticed.
        QJsonObject data{{QStringLiteral("xig_user_by_username"),
                          QJsonObject{{QStringLiteral("pk"), pk},
                                      {QStringLiteral("username"), QStringLiteral("someone")},
                                      {QStringLiteral("id"), QStringLiteral("17841400000000001")},
                                      {QStringLiteral("is_private"), false}}}};
        // The posts sit under node.polaris_ordered_timeline_connection, just as in
        // VisitorQueryPage, so firstPosts should be a Connection. Without it the node key is
        // missing altogether, not null.
        if (firstPosts)
            data[QStringLiteral("node")] =
                QJsonObject{{QStringLiteral("polaris_ordered_timeline_connection"), *firstPosts}};
        // The account goes into a second script element, a JSON text of its own, so a reader has
        // to look past the first one.
        page += "<script type=\"application/json\" data-sjs>" +
                Compact(QJsonObject{
                    {QStringLiteral("result"), QJsonObject{{QStringLiteral("data"), data}}}}) +
                "</script>";
    }
    return page + "</html>";
}

// id is any JSON value, so a case can give it as a string, a number or null. No timeline is
// included, unlike in ProfileWithPosts.
inline QByteArray Profile(const QJsonValue& id, bool isPrivate = false) {
    const QJsonObject user{{QStringLiteral("id"), id},
                           {QStringLiteral("username"), QStringLiteral("someone")},
                           {QStringLiteral("is_private"), isPrivate}};
    return QJsonDocument(
               QJsonObject{{QStringLiteral("data"), QJsonObject{{QStringLiteral("user"), user}}},
                           {QStringLiteral("status"), QStringLiteral("ok")}})
        .toJson(QJsonDocument::Compact);
}

// The type has to be passed, as HttpReply::Text would otherwise label the body as HTML.
inline testsupport::HttpReply Json(const QByteArray& body, int status = 200) {
    return testsupport::HttpReply::Text(body, status, "application/json; charset=utf-8");
}

inline const QByteArray kProfilePath = "/api/v1/users/web_profile_info/";
// The account id is part of the path, so a client reaches this route only with the id 4242.
inline const QByteArray kFeedPath = "/api/v1/feed/user/4242/";

// One listed picture as a test compares it: two are equal only when both address and caption
// match.
struct ST_LISTED {
    QString address;
    QString caption;
    bool operator==(const ST_LISTED&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ST_LISTED. Without it a failed comparison would print the raw bytes of the struct.
inline void PrintTo(const ST_LISTED& picture, std::ostream* os) {
    *os << '{' << picture.address.toStdString() << ", " << picture.caption.toStdString() << '}';
}

// The public account "someone" of three feed pages (tests/data/api/public-account):
// an image offered in three sizes beside a video, a carousel of three, and a
// post without caption.
struct CPublicAccount {
    // The server must already be listening, since its port goes into the picture addresses while
    // the answers are loaded. It is held by reference and has to outlive this object.
    explicit CPublicAccount(testsupport::HttpTestServer& server)
        : server(server),
          answers(testsupport::LoadAnswerSet(QStringLiteral("public-account"), Values(server))) {}

    // Pic("sunset") gives the server's address followed by "/pics/sunset.jpg". The directory has
    // to agree with the pics value the answers are filled with and with the prefix set up in
    // Serve.
    QString Pic(const char* name) const {
        return server.Url("/pics/") + QString::fromLatin1(name) + QStringLiteral(".jpg");
    }

    // The pages are taken straight from the answer set, with no HTTP request, so they do not show
    // up in the server's request list. The cursors in the next two must match the ones in the
    // answer data.
    QByteArray Page1() const { return FeedAnswer("count=12"); }
    QByteArray Page2() const { return FeedAnswer("count=12&max_id=3100_4242"); }
    QByteArray Page3() const { return FeedAnswer("count=12&max_id=3000_4242"); }

    // The pictures in listing order; albumName is the caption of the last.
    QList<ST_LISTED> Expected(const QString& albumName) const {
        // The three pictures of the carousel all take the caption of their post. The last post has
        // none, so the caller says which name is expected in its place. The video is not among the
        // expected pictures.
        return {{Pic("sunset"), QStringLiteral("Sunset")},
                {Pic("trip1"), QStringLiteral("Trip")},
                {Pic("trip2"), QStringLiteral("Trip")},
                {Pic("trip3"), QStringLiteral("Trip")},
                {Pic("quiet"), albumName}};
    }

    // Serves the profile and the three pages; pictures are 2000 bytes each.
    void Serve() {
        // Both routes get a copy of one handler, and the copies share the same answer set.
        const testsupport::HttpHandler handler = testsupport::AnswerSetHandler(answers);
        server.Serve(kProfilePath, handler);
        // One route serves all three pages: the path is the same, and the set tells them apart by
        // max_id in the query.
        server.Serve(kFeedPath, handler);
        // The prefix answers for any picture name, so a wrong name under /pics/ gets 2000 bytes
        // and not a 404; a case has to compare addresses to notice it.
        server.ServePrefix("/pics/", testsupport::HttpReply::Generated(2000));
    }

    testsupport::HttpTestServer& server;
    // The handlers made in Serve hold their own share of the set, so it lives on in the server's
    // routes after this object is gone.
    std::shared_ptr<const CApiAnswerSet> answers;

private:
    static CTemplateValues Values(const testsupport::HttpTestServer& server) {
        CTemplateValues values;
        // The value has no slash at its end, whereas Pic adds one before the name.
        values.Set(QStringLiteral("pics"), server.Url("/pics"));
        return values;
    }
    QByteArray FeedAnswer(const QByteArray& query) const {
        // The fields are in the order AsApiRequest fills them: method, path, query, headers, body.
        // No list function or variants are passed, the same as in Serve, so both give the same
        // page for a query.
        const std::optional<ST_SERVEDANSWER> answer =
            answers->Answer({"GET", kFeedPath, query, {}, {}});
        // A query the set does not know gives an empty body, and the status of an answer is
        // dropped.
        return answer ? answer->body : QByteArray();
    }
};

} // namespace apifixture
