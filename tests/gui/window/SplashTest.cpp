// The splash window: its outline, its styles and its time-out.
#include "app/SplashScreenEx.h"

#include <QImage>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Builds small splash windows and checks their outline and the ways they close: a click, a
// time-out, the owner's Hide. A window that closes also destroys itself, so the tests hold it in a
// QPointer and wait for that to turn null; tests that leave it open delete it.
const QColor kCut(212, 120, 120);

// A blue card with a two-pixel border of the cut colour.
QImage Card() {
    // The fill covers x 2 to 17 and y 2 to 7, so what remains after the cut is 16 by 6 pixels at
    // (2, 2).
    QImage picture(20, 10, QImage::Format_RGB32);
    picture.fill(kCut);
    for (int y = 2; y < 8; ++y)
        for (int x = 2; x < 18; ++x)
            picture.setPixelColor(x, y, QColor(10, 40, 90));
    return picture;
}

class SplashTest : public ::testing::Test {
protected:
    // Create comes before SetBitmap. The checks are EXPECTs because ASSERT needs a function
    // returning void. A timeoutMs of 0 means no time-out.
    QPointer<CSplashScreenEx> Make(unsigned timeoutMs, unsigned style) {
        auto* splash = new CSplashScreenEx;
        EXPECT_TRUE(splash->Create(&owner, QStringLiteral("载入中"), timeoutMs, style));
        EXPECT_TRUE(splash->SetBitmap(Card(), kCut));
        return splash;
    }
    QWidget owner;
};

TEST_F(SplashTest, TheWindowIsCutToThePictureWithoutTheTransparentColour) {
    QPointer<CSplashScreenEx> splash = Make(0, 11);
    EXPECT_EQ(splash->size(), QSize(20, 10));
    const QRegion outline = splash->mask();
    EXPECT_EQ(outline.boundingRect(), QRect(2, 2, 16, 6));
    EXPECT_FALSE(outline.contains(QPoint(0, 0)));
    EXPECT_FALSE(outline.contains(QPoint(19, 5)));
    EXPECT_TRUE(outline.contains(QPoint(2, 2)));
    EXPECT_TRUE(outline.contains(QPoint(17, 7)));
    delete splash;
}

TEST_F(SplashTest, WithoutClickStyleAndTimeOutItStaysUntilItsOwnerHidesIt) {
    QPointer<CSplashScreenEx> splash = Make(0, 11);
    splash->Show();
    QTest::mouseClick(splash, Qt::LeftButton, {}, QPoint(10, 5));
    QTest::keyClick(splash, Qt::Key_A);
    QTest::qWait(50);
    // ASSERT ends the test here, since the next line would otherwise call through a null pointer.
    ASSERT_FALSE(splash.isNull());
    EXPECT_TRUE(splash->isVisible());
    splash->Hide();
    EXPECT_TRUE(QTest::qWaitFor([&] { return splash.isNull(); }, 2000));
}

TEST_F(SplashTest, ClickStyleClosesOnAClick) {
    QPointer<CSplashScreenEx> splash = Make(0, CSplashScreenEx::CSS_HIDEONCLICK);
    splash->Show();
    QTest::mouseClick(splash, Qt::RightButton, {}, QPoint(10, 5));
    EXPECT_TRUE(QTest::qWaitFor([&] { return splash.isNull(); }, 2000));
}

TEST_F(SplashTest, ATimeOutClosesIt) {
    QPointer<CSplashScreenEx> splash = Make(30, CSplashScreenEx::CSS_CENTERSCREEN);
    splash->Show();
    EXPECT_TRUE(QTest::qWaitFor([&] { return splash.isNull(); }, 2000));
}

TEST_F(SplashTest, EscapeEndsTheProgram) {
    QPointer<CSplashScreenEx> splash = Make(0, 11);
    // Only the signal is observed: nothing here ends the program, and the splash must be deleted
    // by hand.
    QSignalSpy escape(splash.data(), &CSplashScreenEx::EscapeTyped);
    splash->Show();
    QTest::keyClick(splash, Qt::Key_Escape);
    EXPECT_EQ(escape.count(), 1);
    delete splash;
}

TEST_F(SplashTest, AMissingPictureLeavesNoWindow) {
    auto* splash = new CSplashScreenEx;
    ASSERT_TRUE(splash->Create(&owner, QString(), 0, 11));
    // A failed load returns false and leaves the mask unset.
    EXPECT_FALSE(splash->SetBitmap(QStringLiteral(":/no/such.png"), kCut));
    EXPECT_TRUE(splash->mask().isEmpty());
    EXPECT_FALSE(CSplashScreenEx().Create(nullptr, QString(), 0, 0)); // a parent is required
    delete splash;
}

} // namespace
