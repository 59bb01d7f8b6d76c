// Every row of the route tables is complete: its name (and the text shown when
// its answer names no account) has an English translation, some set of the
// service's answers (tests/data/api/*/index.json) answers the request it
// builds, and docs/instagram-api.md describes it. A new row without these
// fails here, as an extractor without its example would.
#include "sources/api/FeedRoutes.h"
#include "sources/api/KindRoutes.h"
#include "sources/api/LookupRoutes.h"
#include "sources/api/PostRoutes.h"
#include "sources/api/RouteTexts.h"

#include "ApiDataServe.h"
#include "QtPrinters.h"
#include "ScopedEnglishInterface.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QUrl>

#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

const QString kAccount = u"someone"_s;
const QString kUserId = u"4242"_s;

struct ST_ROW {
    QString table;
    QString name;
    QString unread;                       // empty for rows without one
    std::optional<ST_APIREQUEST> request; // none for rows that ask nothing
    bool loggedIn = false;
};

ST_INSTAGRAMAPIALBUM Album(bool loggedIn) {
    ST_INSTAGRAMAPIALBUM album;
    album.albumName = kAccount;
    album.accountName = kAccount;
    album.apiBase = u"http://127.0.0.1:1"_s;
    album.loggedIn = loggedIn;
    album.loggedOutDocId = u"7950326061742207"_s; // so that the logged-out query applies
    // The app interface on the same host, with a session to make its token from.
    album.appBase = album.apiBase;
    album.dsUserId = kUserId;
    album.sessionId = u"loopbackSession"_s;
    return album;
}

// The rows of the kinds answered at once, for an album they apply to.
template <typename Answer>
void AddKindRows(std::vector<ST_ROW>& rows, const QString& table,
                 const QList<ST_KINDROUTE<Answer>>& routes, const QStringList& reelIds,
                 const ST_PAGETOKENS& tokens) {
    for (const bool loggedIn : {false, true}) {
        const ST_INSTAGRAMAPIALBUM album = Album(loggedIn);
        for (const ST_KINDROUTE<Answer>& route : routes) {
            if (route.applies(album))
                rows.push_back({table,
                                route.name,
                                {},
                                route.request({album, kUserId, reelIds, tokens, nullptr}),
                                loggedIn});
        }
    }
}

// Every row, with its request built for an album it applies to.
std::vector<ST_ROW> AllRows() {
    std::vector<ST_ROW> rows;
    const ST_PAGETOKENS tokens{u"loopbackLsd"_s, u"loopbackDtsg:1"_s};
    for (const bool loggedIn : {false, true}) {
        const ST_INSTAGRAMAPIALBUM album = Album(loggedIn);
        for (const ST_LOOKUPROUTE& route : LookupRoutes()) {
            if (!route.applies(album))
                continue;
            ST_ROW row{u"lookup"_s, route.name, route.unread, std::nullopt, loggedIn};
            if (route.request)
                row.request = route.request({album, {}, {}, tokens, nullptr});
            rows.push_back(row);
        }
        // The posts' feed rows, and those of the reels tab and the tagged posts.
        for (const QList<ST_FEEDROUTE>* table :
             {&FeedRoutes(), &ReelsTabRoutes(), &TaggedRoutes()}) {
            for (const ST_FEEDROUTE& route : *table) {
                if (route.applies(album))
                    rows.push_back({u"feed"_s,
                                    route.name,
                                    {},
                                    route.request({album, kUserId, {}, tokens, nullptr}),
                                    loggedIn});
            }
        }
    }
    AddKindRows(rows, u"kind"_s, HighlightTrayRoutes(), {}, tokens);
    AddKindRows(rows, u"kind"_s, StoryRoutes(), {kUserId}, tokens);
    AddKindRows(rows, u"kind"_s, HighlightReelRoutes(), {u"highlight:17900000000000001"_s}, tokens);
    AddKindRows(rows, u"kind"_s, AvatarRoutes(), {}, tokens);
    for (const bool loggedIn : {false, true}) {
        ST_INSTAGRAMAPIALBUM post = Album(loggedIn);
        post.postCode = u"BgfAF3KHdfX"_s;
        for (const ST_POSTROUTE& route : PostRoutes()) {
            if (route.applies(post))
                rows.push_back(
                    {u"post"_s, route.name, {}, route.request(post, tokens, nullptr), loggedIn});
        }
    }
    return rows;
}

// The request as the loopback server hands it to a set, with the login's
// cookies when logged in.
ST_SERVEDREQUEST Served(const ST_APIREQUEST& request, bool loggedIn) {
    const QUrl url(request.address);
    ST_SERVEDREQUEST served;
    served.method = request.form ? "POST" : "GET";
    served.path = url.path(QUrl::FullyDecoded).toUtf8();
    served.query = url.query(QUrl::FullyEncoded).toLatin1();
    served.body = request.form.value_or(QByteArray());
    served.headers.append({"Referer", request.referer.toUtf8()});
    if (!request.fbLsd.isEmpty())
        served.headers.append({"X-FB-LSD", request.fbLsd.toUtf8()});
    if (request.navigation) {
        served.headers.append({QByteArray("Sec-Fetch-Mode"), QByteArray("navigate")});
        served.headers.append({QByteArray("Sec-Fetch-Dest"), QByteArray("document")});
    }
    // The app interface gets its token instead of the cookies.
    if (!request.appAuthorization.isEmpty()) {
        served.headers.append({"Authorization", request.appAuthorization});
        return served;
    }
    const QByteArray cookies =
        loggedIn ? "csrftoken=loopbackCsrf; sessionid=loopbackSession" : "csrftoken=loopbackCsrf";
    served.headers.append({"Cookie", cookies});
    return served;
}

class RouteTables : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        const QDir data(QStringLiteral(KESTREL_SOURCE_DIR "/tests/data/api"));
        for (const QString& name : data.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            // Sets that need values of their own (a generated account's
            // pictures) are left out; the others answer for this account.
            QString error;
            if (QFile::exists(data.filePath(name + u"/index.json"_s)))
                if (std::optional<CApiAnswerSet> set =
                        CApiAnswerSet::Load(name,
                                            testsupport::AccountValues(kAccount, kUserId)
                                                .Set(u"pics"_s, u"http://127.0.0.1:1/pics"_s),
                                            error))
                    sets_.push_back(std::move(*set));
        }
        QFile doc(QStringLiteral(KESTREL_SOURCE_DIR "/docs/instagram-api.md"));
        ASSERT_TRUE(doc.open(QIODevice::ReadOnly));
        doc_ = QString::fromUtf8(doc.readAll());
    }

    // A QCoreApplication of its own, for the translator.
    int argc_ = 1;
    char name_[8] = "kestrel";
    char* argv_[2] = {name_, nullptr};
    QCoreApplication app_{argc_, argv_};

    static inline std::vector<CApiAnswerSet> sets_;
    static inline QString doc_;
};

TEST_F(RouteTables, EveryRowIsTranslated) {
    const testsupport::CScopedEnglishInterface english;
    const auto isEnglish = [](const QString& shown) {
        return !shown.isEmpty() && std::all_of(shown.cbegin(), shown.cend(), [](QChar c) {
            return c.unicode() < 0x2e80; // no CJK
        });
    };
    for (const ST_ROW& row : AllRows()) {
        EXPECT_TRUE(isEnglish(ShownRouteText(row.name)))
            << row.table.toStdString() << ": " << row.name.toStdString();
        if (!row.unread.isEmpty()) {
            EXPECT_TRUE(isEnglish(ShownRouteText(row.unread))) << row.unread.toStdString();
        }
    }
}

TEST_F(RouteTables, EveryRequestHasAnAnswerInSomeSet) {
    ASSERT_FALSE(sets_.empty());
    const ApiListFn generated =
        testsupport::GeneratedAccountLists(u"http://127.0.0.1:1"_s, kUserId, 3);
    // A post page answers for whichever post it is asked: the generated
    // account's first post stands in for the code the rows ask with.
    const ApiListFn lists = [&](const QString& kind, const QString& key) {
        std::optional<CTemplateValues> values = generated(kind, key);
        if (!values && kind == u"post"_s)
            values = generated(kind, u"c1"_s);
        return values;
    };
    for (const ST_ROW& row : AllRows()) {
        if (!row.request)
            continue;
        const ST_SERVEDREQUEST served = Served(*row.request, row.loggedIn);
        const bool answered = std::any_of(sets_.cbegin(), sets_.cend(), [&](const auto& set) {
            return set.Answer(served, {}, lists).has_value();
        });
        EXPECT_TRUE(answered) << row.table.toStdString() << " route " << row.name.toStdString()
                              << (row.loggedIn ? " (logged in): " : ": ")
                              << served.method.toStdString() << ' ' << served.path.toStdString();
    }
}

TEST_F(RouteTables, EveryRowIsDescribedInTheApiPage) {
    for (const ST_ROW& row : AllRows()) {
        // Lookup, feed and kind rows are lines of their tables; post rows are named in the text.
        const QString line = row.table == u"post"_s ? row.name : u"| "_s + row.name + u" |"_s;
        EXPECT_TRUE(doc_.contains(line)) << row.table.toStdString() << ": " << line.toStdString();
    }
}

} // namespace
