/*
 * Checks how stored history items are picked by a typed text and how an item is shortened at a
 * marker before it is returned.
 */
#include "app/HistoryFilter.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST(FilterHistoryItemsTest, MatchesAnyCaseKeepsOwnCaseAndOrder) {
    const QStringList stored{u"Abc-1"_s, u"Def-2"_s, u"/Home/ABC/"_s};
    EXPECT_EQ(FilterHistoryItems(stored, u"ABC"_s), (QStringList{u"Abc-1"_s, u"/Home/ABC/"_s}));
    EXPECT_EQ(FilterHistoryItems(stored, u"xyz"_s), QStringList());
    // An empty search text selects nothing, although an empty string is contained in every item.
    EXPECT_EQ(FilterHistoryItems(stored, QString()), QStringList());
}

TEST(FilterHistoryItemsTest, CutsAtTheDisplayMarker) {
    const QStringList stored{u"shown partZUB?!OXFFhidden"_s, u"plain zub?!oxff"_s};
    EXPECT_EQ(FilterHistoryItems(stored, u"part"_s), QStringList{u"shown part"_s});
    // The match is made on the whole item, the cut only afterwards.
    EXPECT_EQ(FilterHistoryItems(stored, u"hidden"_s), QStringList{u"shown part"_s});
}

} // namespace
