// kestrel-cli asked for part of an account: posts from a day, up to a day, or
// the newest few. Posts come newest first with a pinned old one on top; the
// first post older than the window ends the listing as complete.
#include "CliFixture.h"

using mediapage::Picture;
using namespace Qt::StringLiterals;

namespace e2e {
namespace {

struct ST_TIMEDPOST {
    QString id;
    qint64 takenAt;
    bool pinned = false;
};

// 2026-03-01 00:00:00 UTC.
constexpr qint64 MARCH_1 = 1772323200;
constexpr qint64 DAY = 24 * 3600;

// Newest first, save for the pinned post of 2025 on top.
const QList<ST_TIMEDPOST> POSTS = {
    {u"500_1"_s, MARCH_1 - 365 * DAY, true}, // 2025-03-01, pinned
    {u"504_1"_s, MARCH_1 + 3 * DAY},         // 2026-03-04 00:00:00
    {u"503_1"_s, MARCH_1 + 3 * DAY - 1},     // 2026-03-03 23:59:59
    {u"502_1"_s, MARCH_1 + DAY},             // 2026-03-02 00:00:00
    {u"501_1"_s, MARCH_1},                   // 2026-03-01 00:00:00
};

// One media page of the posts, each item with its own time and pinned sign.
QByteArray TimedPage(const QList<ST_TIMEDPOST>& posts) {
    QByteArray json = "{\"status\":\"ok\",\"items\":[";
    for (qsizetype i = 0; i < posts.size(); ++i) {
        QByteArray item = mediapage::Item(Picture(posts[i].id, posts[i].id));
        item.replace("1420070400", QByteArray::number(posts[i].takenAt));
        if (posts[i].pinned)
            item.replace("\"type\":\"image\"",
                         "\"pinned_for_users\":[{\"id\":\"4242\"}],\"type\":\"image\"");
        json += (i > 0 ? "," : "") + item;
    }
    return json + "],\"more_available\":true}";
}

class CliPostFilterTest : public CliTest {
protected:
    // The account's one page of posts. The next page answers only when the
    // listing should read on: a filter that ends the listing never asks for it.
    void ServePosts(bool nextPageAnswers) {
        server.Serve("/acct", testsupport::HttpReply::Text(TimedPage(POSTS)));
        server.Serve("/acct/media", nextPageAnswers
                                        ? testsupport::HttpReply::Text(mediapage::EndPage())
                                        : testsupport::HttpReply::Text("down", 503));
        for (const ST_TIMEDPOST& post : POSTS)
            ServePicture(post.id, PictureReply(post.id));
    }
    QStringList Written() const {
        QStringList names = Files(AlbumFolder()).filter(u".jpg"_s);
        for (QString& name : names)
            name.chop(4);
        return names;
    }
    const QStringList noPrefix = {u"--prefix"_s, QString()};
};

TEST_F(CliPostFilterTest, TheWindowAndTheNumberOfPostsAtTheirEdges) {
    const struct {
        QStringList options;
        bool readsOn; // the listing goes past the page
        QStringList written;
    } cases[] = {
        // A post exactly at --since is taken; the pinned old post is passed
        // over without ending the listing, the first older one ends it.
        {{u"--since"_s, u"2026-03-02T00:00:00Z"_s}, false, {u"502_1"_s, u"503_1"_s, u"504_1"_s}},
        // A day: from its first second.
        {{u"--since"_s, u"2026-03-02"_s}, false, {u"502_1"_s, u"503_1"_s, u"504_1"_s}},
        // --until a day takes its last second, not the next day's first.
        {{u"--until"_s, u"2026-03-03"_s}, true, {u"500_1"_s, u"501_1"_s, u"502_1"_s, u"503_1"_s}},
        // An exact time: a post at it is taken. No offset reads as UTC.
        {{u"--until"_s, u"2026-03-02T00:00:00"_s}, true, {u"500_1"_s, u"501_1"_s, u"502_1"_s}},
        {{u"--since"_s, u"2026-03-02"_s, u"--until"_s, u"2026-03-03"_s},
         false,
         {u"502_1"_s, u"503_1"_s}},
        // Posts in listing order; the pinned one counts where it stands.
        {{u"--max-posts"_s, u"2"_s}, false, {u"500_1"_s, u"504_1"_s}},
        {{u"--since"_s, u"2026-03-02"_s, u"--max-posts"_s, u"1"_s}, false, {u"504_1"_s}},
        {{u"--max-posts"_s, u"0"_s},
         true,
         {u"500_1"_s, u"501_1"_s, u"502_1"_s, u"503_1"_s, u"504_1"_s}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.options.join(u' ').toStdString());
        ServePosts(c.readsOn);
        QDir(AlbumFolder()).removeRecursively();
        const ST_CLIRESULT result = Run(noPrefix + c.options);
        EXPECT_EQ(result.exitCode, 0) << result.Err().toStdString();
        EXPECT_EQ(Written(), c.written);
    }
}

// The window in the INI file applies as the command line's does, and the
// command line wins.
TEST_F(CliPostFilterTest, TheIniKeysSetTheWindow) {
    testsupport::WriteAll(profile + u"/下载器扩展设置.ini"_s,
                          "[Instagram]\n起始日期=2026-03-02\n截止日期=\n最多帖子数=2\n");
    ServePosts(false);
    const ST_CLIRESULT result = Run(noPrefix);
    EXPECT_EQ(result.exitCode, 0) << result.Err().toStdString();
    EXPECT_EQ(Written(), (QStringList{u"503_1"_s, u"504_1"_s}));

    QDir(AlbumFolder()).removeRecursively();
    EXPECT_EQ(Run(noPrefix + QStringList{u"--max-posts"_s, u"0"_s}).exitCode, 0);
    EXPECT_EQ(Written(), (QStringList{u"502_1"_s, u"503_1"_s, u"504_1"_s}));
}

TEST_F(CliPostFilterTest, ABadValueNamesItsOption) {
    const struct {
        QStringList options;
        QString named;
    } cases[] = {
        {{u"--since"_s, u"2026-02-30"_s}, u"--since"_s},
        {{u"--until"_s, u"yesterday"_s}, u"--until"_s},
        {{u"--until"_s, u"2026"_s}, u"--until"_s},
        {{u"--max-posts"_s, u"-1"_s},
         u"--max-posts: -1 (must be a whole number from 0 to 2147483647)"_s},
        {{u"--max-posts"_s, u"many"_s}, u"--max-posts"_s},
        {{u"--max-posts"_s, u"3000000000"_s},
         u"--max-posts: 3000000000 (must be a whole number from 0 to 2147483647)"_s},
        {{u"--since"_s, u"2026-03-04"_s, u"--until"_s, u"2026-03-03"_s}, u"--since"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.options.join(u' ').toStdString());
        const ST_CLIRESULT result = Run(c.options);
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_TRUE(result.Err().contains(c.named)) << result.Err().toStdString();
    }
    EXPECT_TRUE(server.Requests().isEmpty());
}

} // namespace
} // namespace e2e
