// The legacy media reader over the real request engine, against scripted pages
// on the loopback server.
#include "sources/InstagramReader.h"
#include "sources/LegacyPageFetch.h"

#include "DemoCaptions.h"
#include "HttpTestServer.h"
#include "MediaPageBuilder.h"
#include "QtPrinters.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <utility>

using mediapage::ST_ITEM;
using testsupport::HttpReply;

namespace {

const QString PHOTO_HOST = QStringLiteral("cdn.test:8081");

struct ST_LISTED {
    QString address;
    QString caption;
    // Compares address and caption together, so comparing two lists checks the order and the
    // pairing of pictures as well as their number.
    bool operator==(const ST_LISTED&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ST_LISTED; a failed list comparison then shows readable pairs.
void PrintTo(const ST_LISTED& picture, std::ostream* os) {
    *os << '{' << picture.address.toStdString() << ", " << picture.caption.toStdString() << '}';
}

// Scripted server and recorder for one listing. A test scripts the pages, calls Read, then
// compares the pictures in listed, the outcome in last and the requests from Targets. GoogleTest
// builds a new fixture for each test, so the recorded state starts empty.
class ReaderTest : public ::testing::Test {
protected:
    // Mode 1 has service addresses rewritten to photoHost, mode 0 leaves their host alone. The
    // album name matters too: it is what an empty or null caption turns into.
    ST_INSTAGRAMREADER Album(int pictureMode = 1) const {
        ST_INSTAGRAMREADER album;
        album.albumName = QStringLiteral("acct");
        album.albumAddress = server.Url("/acct");
        album.pictureMode = pictureMode;
        album.photoHost = PHOTO_HOST;
        return album;
    }

    // Lists the album; returns the number of pages requested.
    int Read(const ST_INSTAGRAMREADER& album) {
        // Both callbacks write into the fixture, and the reader lives only for this call. Nothing
        // is cleared first, so a second Read in the same test would add to listed and stopChecks.
        const CInstagramReader reader(
            MakeLegacyPageFetch(nullptr),
            [this](const QString& address, const QString& caption) {
                listed.append({address, caption});
            },
            [this] {
                // Counted before the decision, so the check that answers "stop" is included.
                ++stopChecks;
                // The sign test has to come first: with the default of -1 the size comparison
                // alone would be true at once and stop every listing.
                return stopAfter >= 0 && listed.size() >= stopAfter;
            });
        // Kept whole, because tests also look at how the listing ended and at the reason text.
        last = reader.ReadInstagramMedia(album);
        return last.pages;
    }

    // Path and query of each request in the order of arrival. The second entry therefore shows
    // which id the reader took from the first page.
    QStringList Targets() const {
        QStringList targets;
        for (const testsupport::HttpRequest& request : server.Requests())
            targets.append(QString::fromLatin1(request.target));
        return targets;
    }

    // Fits items made by mediapage::Picture and read in mode 1, whose standard picture is named
    // after the id: 1_1 gives 1_1.jpg.
    static ST_LISTED Rewritten(const QString& id, const QString& caption) {
        return {mediapage::RewrittenAddress(PHOTO_HOST, id + QStringLiteral(".jpg")), caption};
    }

    testsupport::HttpTestServer server;
    QList<ST_LISTED> listed;
    // Negative means no stop; otherwise the number of pictures after which the stop callback
    // answers true.
    qsizetype stopAfter = -1;
    int stopChecks = 0;
    ST_LEGACYLISTING last;
};

// The next page is asked for with the id of the last item. Each item also holds other ids, such as
// 171020_77 in the caption object and 4242 for the user, so taking the wrong one would change the
// second target.
TEST_F(ReaderTest, FollowsTheLastIdToThePageWithoutCaptions) {
    QList<ST_ITEM> items;
    QList<ST_LISTED> expected;
    for (int n = 1; n <= 20; ++n) {
        // n = 1 gives 1001_77 and n = 20 gives 1020_77, the id expected in the second request.
        const QString id = QStringLiteral("%1_77").arg(1000 + n);
        const QString caption = QStringLiteral("Picture %1").arg(n);
        items.append(mediapage::Picture(id, caption));
        expected.append(Rewritten(id, caption));
    }
    server.Serve("/acct", HttpReply::Text(mediapage::Page(items)));
    // Scripted by path alone, so a wrong max_id would still get this page; the comparison of
    // Targets is what catches it.
    server.Serve("/acct/media", HttpReply::Text(mediapage::EndPage()));

    EXPECT_EQ(Read(Album()), 2);

    EXPECT_EQ(listed, expected);
    // The extra parentheses keep the macro from splitting its arguments at the commas inside the
    // braces.
    EXPECT_EQ(Targets(),
              (QStringList{QStringLiteral("/acct"), QStringLiteral("/acct/media?max_id=1020_77")}));
    // Checked on every request, since the follow-up page has to carry the same browser headers as
    // the first.
    for (const testsupport::HttpRequest& request : server.Requests()) {
        EXPECT_TRUE(request.Header("User-Agent").startsWith("Mozilla/5.0 (Windows NT 5.1)"));
        EXPECT_EQ(request.Header("Accept-Encoding"), "gzip, deflate");
        EXPECT_EQ(request.Header("Accept-Language"), "zh-CN,zh;q=0.8");
    }
}

// The page still counts as requested, but without a caption marker there is no item and no id to
// go on with, so no second request follows.
TEST_F(ReaderTest, FirstPageWithoutCaptionsListsNothing) {
    server.Serve("/acct", HttpReply::Text("<html><body>no media here</body></html>"));
    EXPECT_EQ(Read(Album()), 1);
    EXPECT_TRUE(listed.isEmpty());
    EXPECT_EQ(server.RequestCount(), 1);
}

// One row of the item table: a single item, the mode it is read with, and the one picture that
// must come out.
struct ItemCase {
    const char* what;
    ST_ITEM item;
    int pictureMode;
    ST_LISTED expected;
};

void PrintTo(const ItemCase& c, std::ostream* os) {
    *os << c.what;
}

// An empty address makes the page builder leave out that block. The low resolution stays in any
// case, so clearing both leaves exactly that one to choose.
ST_ITEM Without(ST_ITEM item, bool standard, bool thumbnail) {
    if (!standard)
        item.standard.clear();
    if (!thumbnail)
        item.thumbnail.clear();
    return item;
}

// The bytes go into the page as they are, without EscapeJson, so the caller writes the JSON
// escapes. An empty array gives "text":"", while nullopt gives "caption":null.
ST_ITEM WithCaption(std::optional<QByteArray> rawCaption) {
    ST_ITEM item = mediapage::Picture(QStringLiteral("5_1"), QString());
    item.caption = std::move(rawCaption);
    return item;
}

// Thumbnail and low resolution keep their service addresses, so the result also shows that the
// standard picture wins even when its address can't be rewritten.
ST_ITEM WithStandard(const QString& address) {
    ST_ITEM item = mediapage::Picture(QStringLiteral("5_1"), QStringLiteral("x"));
    item.standard = address;
    return item;
}

// Without leaves the low resolution in place, so it is cleared here. Caption and id remain: the
// item still looks like media, only with nothing to download.
ST_ITEM NoPicture(const QString& id) {
    ST_ITEM item = Without(mediapage::Picture(id, QStringLiteral("none")), false, false);
    item.low.clear();
    return item;
}

// Has to stand above ITEM_CASES: these strings are set up at run time in the order of definition,
// and the table uses this one and PHOTO_HOST.
const QString PICTURE = QStringLiteral("5_1.jpg");

const ItemCase ITEM_CASES[] = {
    {"standard resolution wherever it stands",
     mediapage::Picture(QStringLiteral("5_1"), QStringLiteral("Sunset")),
     1,
     {mediapage::RewrittenAddress(PHOTO_HOST, PICTURE), QStringLiteral("Sunset")}},
    {"thumbnail without a standard block",
     Without(mediapage::Picture(QStringLiteral("5_1"), QStringLiteral("t")), false, true),
     1,
     {mediapage::RewrittenAddress(PHOTO_HOST, QStringLiteral("s150x150/5_1.jpg")),
      QStringLiteral("t")}},
    {"low resolution as the last choice",
     Without(mediapage::Picture(QStringLiteral("5_1"), QStringLiteral("l")), false, false),
     1,
     {mediapage::RewrittenAddress(PHOTO_HOST, QStringLiteral("s320x320/5_1.jpg")),
      QStringLiteral("l")}},
    {"picture mode 0 only unescapes the slashes",
     mediapage::Picture(QStringLiteral("5_1"), QStringLiteral("m")),
     0,
     {mediapage::ServiceAddress(PICTURE), QStringLiteral("m")}},
    {"an address without the anchor is kept",
     WithStandard(QStringLiteral("http://cdn.other.net/p/5_1.jpg")),
     1,
     {QStringLiteral("http://cdn.other.net/p/5_1.jpg"), QStringLiteral("x")}},
    {"four-digit unicode escapes",
     WithCaption(QByteArray("\\u65e5\\u843d sunset")),
     1,
     {mediapage::RewrittenAddress(PHOTO_HOST, PICTURE), QStringLiteral("日落 sunset")}},
    {"escaped quotes and slashes stay in the caption",
     WithCaption(QByteArray("Caf\\u00e9 \\\"Kestrel\\\" 1\\/2")),
     1,
     {mediapage::RewrittenAddress(PHOTO_HOST, PICTURE), QStringLiteral("Café \"Kestrel\" 1/2")}},
    {"an escaped backslash before the closing quote ends it",
     WithCaption(QByteArray("C:\\\\")),
     1,
     {mediapage::RewrittenAddress(PHOTO_HOST, PICTURE), QStringLiteral("C:\\\\")}},
    {"an empty caption becomes the album name",
     WithCaption(QByteArray()),
     1,
     {mediapage::RewrittenAddress(PHOTO_HOST, PICTURE), QStringLiteral("acct")}},
    {"a null caption becomes the album name",
     WithCaption(std::nullopt),
     1,
     {mediapage::RewrittenAddress(PHOTO_HOST, PICTURE), QStringLiteral("acct")}},
};

// Joins the fixture with the table, so each row runs as a test of its own with a new server and an
// empty list.
class ReaderItem : public ReaderTest, public ::testing::WithParamInterface<ItemCase> {};

TEST_P(ReaderItem, TakesAddressAndCaption) {
    const ItemCase& c = GetParam();
    server.Serve("/acct", HttpReply::Text(mediapage::Page({c.item})));
    server.Serve("/acct/media", HttpReply::Text(mediapage::EndPage()));
    Read(Album(c.pictureMode));
    EXPECT_EQ(listed, QList<ST_LISTED>{c.expected});
    // Every row uses the id 5_1, so the target is the same for all. value(1) gives an empty string
    // if there was no second request, which fails the comparison instead of reading past the end.
    EXPECT_EQ(Targets().value(1), QStringLiteral("/acct/media?max_id=5_1"));
}

INSTANTIATE_TEST_SUITE_P(Items, ReaderItem, ::testing::ValuesIn(ITEM_CASES));

// The id for the next page comes from the last item that had a picture. Here 4_1 ends the page but
// has none, so the request must carry 3_1.
TEST_F(ReaderTest, ItemWithoutPictureIsPassedOverAndLeavesTheNextPageId) {
    server.Serve("/acct", HttpReply::Text(mediapage::Page(
                              {mediapage::Picture(QStringLiteral("1_1"), QStringLiteral("one")),
                               NoPicture(QStringLiteral("2_1")),
                               mediapage::Picture(QStringLiteral("3_1"), QStringLiteral("three")),
                               NoPicture(QStringLiteral("4_1"))})));
    server.Serve("/acct/media", HttpReply::Text(mediapage::EndPage()));

    Read(Album());

    EXPECT_EQ(listed,
              (QList<ST_LISTED>{Rewritten(QStringLiteral("1_1"), QStringLiteral("one")),
                                Rewritten(QStringLiteral("3_1"), QStringLiteral("three"))}));
    EXPECT_EQ(Targets().value(1), QStringLiteral("/acct/media?max_id=3_1"));
}

// The missing id is not replaced by that of the item before (1_1), nor by the 17 that stays in the
// caption object. Both pictures are listed all the same.
TEST_F(ReaderTest, ItemWithoutIdAsksForAnEmptyMaxId) {
    ST_ITEM noId = mediapage::Picture(QStringLiteral("2_1"), QStringLiteral("two"));
    noId.id.clear();
    server.Serve("/acct",
                 HttpReply::Text(mediapage::Page(
                     {mediapage::Picture(QStringLiteral("1_1"), QStringLiteral("one")), noId})));
    server.Serve("/acct/media", HttpReply::Text(mediapage::EndPage()));

    EXPECT_EQ(Read(Album()), 2);

    EXPECT_EQ(listed.size(), 2);
    EXPECT_EQ(Targets(),
              (QStringList{QStringLiteral("/acct"), QStringLiteral("/acct/media?max_id=")}));
}

TEST_F(ReaderTest, StopEndsTheListingRightAfterThePictureHandedOver) {
    QList<ST_ITEM> items;
    for (int n = 1; n <= 5; ++n)
        items.append(mediapage::Picture(QStringLiteral("%1_1").arg(n), QStringLiteral("p")));
    server.Serve("/acct", HttpReply::Text(mediapage::Page(items)));
    // A full second page is ready, so a reader that went on after the stop would show in the page
    // and request counts.
    server.Serve("/acct/media", HttpReply::Text(mediapage::Page(items)));
    stopAfter = 2;

    EXPECT_EQ(Read(Album()), 1);

    EXPECT_EQ(listed.size(), 2);
    EXPECT_EQ(stopChecks, 2); // asked after every picture
    EXPECT_EQ(server.RequestCount(), 1);
}

TEST_F(ReaderTest, GzipAndChunkedPagesAreReadAsUtf8) {
    ST_ITEM rawUtf8 = mediapage::Picture(QStringLiteral("1_1"), QString());
    rawUtf8.caption = QStringLiteral("日落 ☕").toUtf8(); // not escaped: the page is UTF-8
    server.Serve("/acct", HttpReply::Text(mediapage::Page({rawUtf8})).Gzipped());
    // The later pages share one path, so they are scripted with their query to give each max_id
    // its own answer.
    server.Serve("/acct/media?max_id=1_1",
                 HttpReply::Text(mediapage::Page({mediapage::Picture(QStringLiteral("2_1"),
                                                                     QStringLiteral("two"))}))
                     .Gzipped()
                     .Chunked({5, 100, 7}));
    server.Serve("/acct/media?max_id=2_1", HttpReply::Text(mediapage::EndPage()).Gzipped());

    EXPECT_EQ(Read(Album()), 3);

    EXPECT_EQ(listed, (QList<ST_LISTED>{Rewritten(QStringLiteral("1_1"), QStringLiteral("日落 ☕")),
                                        Rewritten(QStringLiteral("2_1"), QStringLiteral("two"))}));
}

TEST_F(ReaderTest, FailedPageEndsTheListingAndKeepsWhatWasListed) {
    server.Serve("/acct", HttpReply::Text(mediapage::Page(
                              {mediapage::Picture(QStringLiteral("1_1"), QStringLiteral("one"))})));
    // The connection ends before the promised body.
    server.Serve("/acct/media", HttpReply::Text(mediapage::EndPage()).CloseAt(3));

    // The broken page counts as well: pages are counted by request, not by success.
    EXPECT_EQ(Read(Album()), 2);

    EXPECT_EQ(listed.size(), 1);
    EXPECT_EQ(server.RequestCount(), 2);
    // The end value is what sets this apart from a normal last page, since the picture already
    // listed stays in both cases.
    EXPECT_EQ(last.end, LegacyListingEnd::FetchFailed);
    EXPECT_FALSE(last.reason.isEmpty());
}

TEST_F(ReaderTest, NothingListeningFailsWithTheReason) {
    ST_INSTAGRAMREADER album = Album();
    // Replaces the test server's address with a loopback port where the test relies on nobody
    // listening.
    album.albumAddress = QStringLiteral("http://127.0.0.1:1/nobody");
    EXPECT_EQ(Read(album), 1);
    EXPECT_EQ(last.end, LegacyListingEnd::FetchFailed);
    // The exact text is compared, so a change to the wording of the message has to be made here
    // too.
    EXPECT_EQ(last.reason, QStringLiteral("无法连接到服务器（连接被拒绝）"));
}

// Escaped line breaks of a caption become real ones; the rest of the
// escapes are left to the later steps.
TEST(LegacyCaption, LineBreakQuoteAndSlashEscapesBecomeTheCharacters) {
    // \n and \r\n escapes (backslash, letter) become the characters.
    EXPECT_EQ(CInstagramReader::UnescapeCaption(QStringLiteral("第一行\\n第二行")),
              QStringLiteral("第一行\n第二行"));
    EXPECT_EQ(CInstagramReader::UnescapeCaption(QStringLiteral("a\\r\\nb")),
              QStringLiteral("a\r\nb"));
    EXPECT_EQ(CInstagramReader::UnescapeCaption(QStringLiteral("\\\"a\\/b\\\"")),
              QStringLiteral("\"a/b\""));
    EXPECT_EQ(CInstagramReader::UnescapeCaption(QStringLiteral("x\\\\/y")),
              QStringLiteral("x\\\\/y"));
    // An escaped backslash before an n stays; so do \u escapes and a lone end.
    EXPECT_EQ(CInstagramReader::UnescapeCaption(QStringLiteral("x\\\\ny")),
              QStringLiteral("x\\\\ny"));
    EXPECT_EQ(CInstagramReader::UnescapeCaption(QStringLiteral("b\\u00e9\\")),
              QStringLiteral("b\\u00e9\\"));
}

// Every caption of the demo account, as the demo's pages carry it, comes back
// as it was written (backslashes aside, which the file-name rules see doubled
// as before).
TEST_F(ReaderTest, TheDemoCaptionsComeBackWhole) {
    QList<mediapage::ST_ITEM> items;
    QStringList expected;
    for (int number = 1; number <= 14; ++number) {
        const std::optional<QString> caption = DemoCaption(number);
        if (!caption || caption->isEmpty() || caption->contains(u'\\'))
            continue;
        items << mediapage::Picture(QString::number(100 + number), *caption);
        expected << *caption;
    }
    server.Serve("/acct", HttpReply::Text(mediapage::Page(items)));
    server.Serve("/acct/media", HttpReply::Text(mediapage::EndPage()));
    Read(Album(1));
    QStringList captions;
    for (const ST_LISTED& picture : listed)
        captions << picture.caption;
    EXPECT_EQ(captions, expected);
    EXPECT_TRUE(expected.contains(QStringLiteral("Café \"Kestrel\" ☕ at the harbour")));
}

// Paging that goes round in circles ends by itself, cut short, after a
// bounded number of requests.
struct ST_PAGINGCASE {
    const char* name;
    // Sets up the whole server for the case; it runs before the album is read.
    std::function<void(testsupport::HttpTestServer&)> script;
    int maxPages = 20000;
    // Upper bound on requests, not an exact count, so the reader may notice the circle earlier.
    int pagesAtMost;
};

void PrintTo(const ST_PAGINGCASE& c, std::ostream* os) {
    *os << c.name;
}

class LegacyPaging : public ReaderTest, public ::testing::WithParamInterface<ST_PAGINGCASE> {};

// All shapes must end alike: CutShort with a reason, which keeps them apart from a normal end and
// from a failed fetch.
TEST_P(LegacyPaging, EndsCutShort) {
    GetParam().script(server);
    ST_INSTAGRAMREADER album = Album();
    album.maxPages = GetParam().maxPages;
    Read(album);
    EXPECT_EQ(last.end, LegacyListingEnd::CutShort);
    EXPECT_FALSE(last.reason.isEmpty());
    EXPECT_LE(server.RequestCount(), GetParam().pagesAtMost);
}

// Builds count items numbered from first: PageOf(4, 3) holds 4_7, 5_7 and 6_7. The id is cleared
// only after Picture has named the files, so items without ids still have different pictures.
QByteArray PageOf(int first, int count, bool withIds = true) {
    QList<ST_ITEM> items;
    for (int n = first; n < first + count; ++n) {
        ST_ITEM item = mediapage::Picture(QStringLiteral("%1_7").arg(n), QStringLiteral("p"));
        if (!withIds)
            item.id.clear();
        items.append(item);
    }
    return mediapage::Page(items);
}

const ST_PAGINGCASE PAGING_CASES[] = {
    {"SameLastIdRepeated",
     [](testsupport::HttpTestServer& server) {
         server.Serve("/acct", HttpReply::Text(PageOf(1, 3)));
         // Pictures 4 and 5 are new, but the last item becomes 3_7, the very id this page was
         // asked with, so the next request would repeat this one.
         server.Serve("/acct/media", HttpReply::Text(PageOf(4, 3).replace("6_7", "3_7")));
     },
     20000, 3},
    {"ItemsWithoutId",
     [](testsupport::HttpTestServer& server) {
         server.ServePrefix("/acct", [](const testsupport::HttpRequest& request) {
             // Gives each answer new pictures (10 and 11, then 20 and 21), so only the missing ids
             // can reveal the circle. The counter lasts for the whole process, which does no harm
             // because the numbers merely have to differ.
             static int page = 0;
             return HttpReply::Text(PageOf(++page * 10, 2, false));
             Q_UNUSED(request);
         });
     },
     20000, 3},
    {"APageServedAgain",
     [](testsupport::HttpTestServer& server) {
         server.Serve("/acct", HttpReply::Text(PageOf(1, 3)));
         // The follow-up page is the first one again, so both its pictures and its last id are
         // already known.
         server.Serve("/acct/media", HttpReply::Text(PageOf(1, 3)));
     },
     20000, 3},
    {"NewPicturesForEver",
     [](testsupport::HttpTestServer& server) {
         server.ServePrefix("/acct", [](const testsupport::HttpRequest& request) {
             // Cuts the seven characters of "max_id=" and goes on after that number: max_id=2_7
             // gives 2 + 1 = 3, so the page holds 3_7 and 4_7. Nothing ever repeats, which leaves
             // the limit of 5 pages as the only end.
             const int from =
                 request.query.isEmpty() ? 1 : request.query.mid(7).split('_').first().toInt() + 1;
             return HttpReply::Text(PageOf(from, 2));
         });
     },
     5, 5},
};

INSTANTIATE_TEST_SUITE_P(Shapes, LegacyPaging, ::testing::ValuesIn(PAGING_CASES));

} // namespace
