/*
 * Checks how pasted text picks a row in the source combo and what the controls around it then
 * show. A table of addresses goes through RecognizeAddress, whose result carries the selected row
 * and a view; the view's own source is Instagram even when another row is selected. The other
 * tests take such a view from ChangeSource for each row, switch the address combo between its two
 * positions, and look up names by the row constants.
 */
#include "sources/SourceRecognition.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

namespace {

struct RecognitionCase {
    const char* what;
    const char16_t* text;
    // Row selected before the call. It is also the expected answer when the text is a web address
    // without a known marker: 5 stays 5 in the second case.
    int currentSelection;
    bool applies;
    int selection;
    int subKind; // -1 when the sub-kind combo is hidden
};

// The case with markers of rows 11 and 17 must give 11, so table order decides. In the case with
// the Instagram marker at position 0 and again later, row 3 stays: a first hit at 0 counts as no
// hit, and the later one is not looked for.
const RecognitionCase RECOGNITION_CASES[] = {
    {"bare account name", u"some.user", 5, false, 0, -1},
    {"web address of no known source", u"http://example.org/x", 5, true, 5, -1},
    {"Instagram", u"http://www.instagram.com/some.user", 0, true, 17, -1},
    {"Tencent Weibo", u"http://t.qq.com/someone", 17, true, 0, 2},
    {"QQ group", u"http://qun.qzone.qq.com/group#!/123", 17, true, 0, 1},
    {"other QQ address", u"http://user.qzone.qq.com/12345", 17, true, 0, 0},
    {"earlier row wins", u"http://shop.taobao.com/?r=http://www.instagram.com/x", 17, true, 11, -1},
    {"marker without slash", u"http://www.sina.com.cn/x", 17, true, 4, -1},
    {"second marker of a row", u"http://detail.1688.com", 17, true, 11, -1},
    {"markers are case-sensitive", u"http://www.Instagram.com/x", 3, true, 3, -1},
    {"marker at the very start does not count", u"instagram.com/a http://www.instagram.com/a", 3,
     true, 3, -1},
    {"Weibo host at the start is no sub-kind", u"t.qq.com/x http://", 17, true, 0, 0},
};

TEST(SourceRecognition, RecognizesAddressesLikeTheSourceCombo) {
    for (const RecognitionCase& c : RECOGNITION_CASES) {
        SCOPED_TRACE(c.what);
        const ST_RECOGNITION result =
            RecognizeAddress(QString::fromUtf16(c.text), c.currentSelection);
        EXPECT_EQ(result.applies, c.applies);
        // The remaining fields are not compared when nothing was recognised, so the 0 and -1 of
        // the first case are only fillers.
        if (!c.applies)
            continue;
        EXPECT_EQ(result.sourceSelection, c.selection);
        EXPECT_EQ(result.view.currentSource, SOURCE_INSTAGRAM);
        // One number covers both fields: -1 means hidden with selection -1, while 0 to 2 mean
        // shown with that entry selected.
        EXPECT_EQ(result.view.subKindShown, c.subKind >= 0);
        EXPECT_EQ(result.view.subKindSelection, c.subKind);
    }
}

TEST(SourceRecognition, EverySourceChangeSettlesOnInstagramWithSourceMenusGreyed) {
    for (int selection = 0; selection < SOURCE_COUNT; ++selection) {
        SCOPED_TRACE(selection);
        const ST_SOURCEVIEW view = ChangeSource(selection);
        EXPECT_EQ(view.currentSource, SOURCE_INSTAGRAM);
        EXPECT_EQ(view.subKindShown, selection == SOURCE_QQ);
        EXPECT_EQ(view.subKindSelection, selection == SOURCE_QQ ? QQ_ZONE : -1);
        EXPECT_FALSE(view.yupooLargeEnabled);
        EXPECT_FALSE(view.taobaoMainEnabled);
        EXPECT_FALSE(view.taobaoDescEnabled);
    }
}

TEST(SourceRecognition, AddressComboFollowsTheSubKindComboWithoutDrift) {
    const QRect subKind(79, 20, 53, 200);
    QRect address(135, 20, 300, 21);
    // QRect::right() is left + width - 1, here 135 + 300 - 1 = 434. This edge has to stay put
    // while the left one moves between 79 and 135.
    const int right = address.right();
    // Each result is fed into the next call, so an error of a single pixel would add up and show
    // in a later round.
    for (int round = 0; round < 3; ++round) {
        address = AddressComboRect(address, subKind, false);
        EXPECT_EQ(address.left(), 79);
        EXPECT_EQ(address.right(), right);
        address = AddressComboRect(address, subKind, true);
        EXPECT_EQ(address.left(), 79 + 53 + 3);
        EXPECT_EQ(address.right(), right);
        EXPECT_EQ(address.top(), 20);
        EXPECT_EQ(address.height(), 21);
    }
}

TEST(SourceTable, NamesTheComboEntriesInTableOrder) {
    const QStringList names = DefaultSourceNames();
    ASSERT_EQ(names.size(), SOURCE_COUNT);
    EXPECT_EQ(names.at(SOURCE_INSTAGRAM), QStringLiteral("Instagram"));
    EXPECT_EQ(QQSubKindNames(),
              (QStringList{QStringLiteral("QQ空间相册"), QStringLiteral("QQ群相册"),
                           QStringLiteral("腾讯微博相册")}));
    EXPECT_EQ(ToStringView(SourceTable()[SOURCE_INSTAGRAM].firstRunPrefix), QStringLiteral("?2) "));
}

} // namespace
