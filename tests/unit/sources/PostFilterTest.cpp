#include "sources/PostFilter.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

ST_PICTUREFACTS Facts(const QString& post, int place, qint64 takenAt, bool pinned = false) {
    ST_PICTUREFACTS facts;
    facts.postId = post;
    facts.place = place;
    facts.takenAt = takenAt;
    facts.pinned = pinned;
    return facts;
}

// The pictures of a carousel share the verdict on the post: the newest post
// keeps all of them, and the next post ends the listing.
TEST(PostFilterTest, ACarouselIsTakenOrLeftWhole) {
    CPostFilter filter({std::nullopt, 2000, 1});
    EXPECT_EQ(filter.Judge(Facts(u"9"_s, 1, 3000)), PostVerdict::Skip); // after --until
    EXPECT_EQ(filter.Judge(Facts(u"9"_s, 2, 3000)), PostVerdict::Skip);
    for (int place = 1; place <= 3; ++place)
        EXPECT_EQ(filter.Judge(Facts(u"8"_s, place, 1500)), PostVerdict::Take) << place;
    EXPECT_FALSE(filter.Ended());
    EXPECT_EQ(filter.Judge(Facts(u"7"_s, 1, 1400)), PostVerdict::End);
    EXPECT_TRUE(filter.Ended());
}

// A post of unknown time passes the window; a pinned old post is passed over
// and the listing goes on; the first unpinned old post ends it.
TEST(PostFilterTest, OnlyAnUnpinnedOlderPostEndsTheWindow) {
    CPostFilter filter({1000, std::nullopt, 0});
    EXPECT_EQ(filter.Judge(Facts(u"1"_s, 1, 10, true)), PostVerdict::Skip);
    EXPECT_EQ(filter.Judge(Facts(u"5"_s, 1, 0)), PostVerdict::Take);
    EXPECT_EQ(filter.Judge(Facts(u"4"_s, 1, 1000)), PostVerdict::Take);
    EXPECT_EQ(filter.Judge(Facts(u"3"_s, 1, 999)), PostVerdict::End);
    EXPECT_EQ(filter.Judge(Facts(u"2"_s, 1, 5000)), PostVerdict::End);
}

TEST(PostFilterTest, PostTimesAsTheUserWritesThem) {
    const qint64 march1 = 1772323200; // 2026-03-01 00:00:00 UTC
    EXPECT_EQ(ParsePostTime(u"2026-03-01"_s, false), march1);
    EXPECT_EQ(ParsePostTime(u"2026-03-01"_s, true), march1 + 86399);
    EXPECT_EQ(ParsePostTime(u"2026-03-01T08:00:00+08:00"_s, true), march1);
    EXPECT_EQ(ParsePostTime(u"2026-03-01T00:00:01"_s, false), march1 + 1);
    for (const QString& bad : {u""_s, u"2026"_s, u"2026-02-30"_s, u"1/3/2026"_s, u"now"_s})
        EXPECT_FALSE(ParsePostTime(bad, false).has_value()) << bad.toStdString();
}

} // namespace
