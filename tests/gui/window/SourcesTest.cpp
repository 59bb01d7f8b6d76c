// Address recognition as the window applies it: the source combo, the QQ
// sub-kind combo and the address box beside it.
#include "WindowFixture.h"

#include "window/ControlIds.h"

#include <QComboBox>

namespace windowtest {
namespace {

// Types addresses into a running window and checks which source and sub-kind the combos then show
// and where the address box sits. Recognition changes the combo's selection, and the QQ source
// also brings up a second combo that takes room from the address box. The last test picks a source
// by hand and checks the question asked when a list is requested.
class WindowSourcesTest : public WindowTest {
protected:
    QComboBox* Sources() const { return window->ControlAs<QComboBox>(IDC_SOURCE); }
    QComboBox* SubKinds() const { return window->ControlAs<QComboBox>(IDC_QQ_SUBKIND); }
    QRect AddressBox() const { return window->AddressCombo()->geometry(); }
};

TEST_F(WindowSourcesTest, RecognisesTheAddressAndLaysOutTheSubKindCombo) {
    StartReadyWindow();
    // While the sub-kind combo is hidden, the address box begins at that combo's own left edge.
    const QRect instagramBox = AddressBox();
    EXPECT_EQ(instagramBox.left(), SubKinds()->geometry().left());

    TypeAddress(QStringLiteral("http://t.qq.com/someone"));
    EXPECT_EQ(Sources()->currentIndex(), 0);
    ASSERT_TRUE(Shown(IDC_QQ_SUBKIND));
    EXPECT_EQ(SubKinds()->count(), 3);
    EXPECT_EQ(SubKinds()->currentText(), QStringLiteral("腾讯微博相册"));
    const QRect qqBox = AddressBox();
    // QRect::right() is left + width - 1, so the first free pixel is right() + 1, and 3 more make
    // the gap. A combo at 100 and 80 wide has right() 179, which puts the box at 183.
    EXPECT_EQ(qqBox.left(), SubKinds()->geometry().right() + 1 + 3);
    EXPECT_EQ(qqBox.right(), instagramBox.right());
    // Index 0 is what the combo shows; CurrentSource() still gives 17 here.
    EXPECT_EQ(window->CurrentSource(), 17);

    TypeAddress(QStringLiteral("http://qun.qzone.qq.com/group"));
    EXPECT_EQ(SubKinds()->currentText(), QStringLiteral("QQ群相册"));

    // Back and forth: the box takes the same two places every time.
    for (int round = 0; round < 2; ++round) {
        TypeAddress(QStringLiteral("http://www.instagram.com/x"));
        EXPECT_EQ(Sources()->currentIndex(), 17);
        EXPECT_FALSE(Shown(IDC_QQ_SUBKIND));
        EXPECT_EQ(AddressBox(), instagramBox);
        TypeAddress(QStringLiteral("http://user.qzone.qq.com/1"));
        EXPECT_EQ(SubKinds()->currentText(), QStringLiteral("QQ空间相册"));
        EXPECT_EQ(AddressBox(), qqBox);
    }
}

TEST_F(WindowSourcesTest, TextsWithoutAnAddressOrAMarkerKeepTheSource) {
    StartReadyWindow();
    // Starts from an index no text below points to, so an unwanted switch would show.
    Sources()->setCurrentIndex(4);
    TypeAddress(QStringLiteral("www.instagram.com/x")); // no "http://"
    EXPECT_EQ(Sources()->currentIndex(), 4);
    TypeAddress(QStringLiteral("http://example.org/x")); // no marker
    EXPECT_EQ(Sources()->currentIndex(), 4);
    // Carries two markers: the result is 11 and not Instagram's 17, so the address nested in the
    // query does not decide.
    TypeAddress(QStringLiteral("http://taobao.com/?from=http://www.instagram.com/x"));
    EXPECT_EQ(Sources()->currentIndex(), 11);
}

TEST_F(WindowSourcesTest, AnyOtherSourceSelectionMakesTheListJobAsk) {
    config.items = {QString(),
                    QString(),
                    QStringLiteral("只支持 Instagram"),
                    QStringLiteral("http://127.0.0.1:9/notice"),
                    QString(),
                    QString(),
                    QString()};
    StartReadyWindow();
    Sources()->setCurrentIndex(3);
    // Qt sends activated() only for a user's choice, not for setCurrentIndex(), so the test emits
    // it itself.
    emit Sources()->activated(3);
    window->AddressCombo()->SetEditText(QString()); // the list job itself ends at once
    window->OnGetListClicked();
    EXPECT_EQ(recorded.questions, QStringList{QStringLiteral("只支持 Instagram")});
    EXPECT_TRUE(recorded.webAddresses.isEmpty()); // answered no
}

} // namespace
} // namespace windowtest
