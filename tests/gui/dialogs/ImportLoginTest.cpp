#include "BrowserCookieFixtures.h"
#include "TestSupport.h"
#include "dialogs/DlgImportLogin.h"
#include "dialogs/LoginCookieBridge.h"
#include "net/CookieJar.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QString IG = QStringLiteral(".instagram.com");

class ImportLogin : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home.isValid());
        CCookieJar::Instance().Clear();
        const QDir firefox(home.filePath(QStringLiteral(".mozilla/firefox")));
        ASSERT_TRUE(firefox.mkpath(QStringLiteral("p.default")));
        ASSERT_TRUE(
            testsupport::WriteAll(firefox.filePath(QStringLiteral("profiles.ini")),
                                  "[Profile0]\nName=default\nIsRelative=1\nPath=p.default\n"));
        testsupport::CRunningFirefoxDatabase database(
            firefox.filePath(QStringLiteral("p.default/cookies.sqlite")));
        database.Insert(IG, QStringLiteral("sessionid"), QStringLiteral("ff-s"), 4102444800);
        database.Insert(IG, QStringLiteral("ds_user_id"), QStringLiteral("42"), 4102444800);
        database.Insert(QStringLiteral(".example.com"), QStringLiteral("tracker"),
                        QStringLiteral("t"), 4102444800);
        const QString chromium = home.filePath(QStringLiteral(".config/chromium/Default"));
        ASSERT_TRUE(QDir().mkpath(chromium));
        testsupport::WriteChromiumCookies(
            chromium + QStringLiteral("/Cookies"), 18,
            {{QStringLiteral(".example.com"), QStringLiteral("tracker"), {}, QStringLiteral("x")}});
    }
    void TearDown() override { CCookieJar::Instance().Clear(); }

    ST_BROWSERHOMES Homes() const {
        return {home.path(), home.filePath(QStringLiteral(".config"))};
    }

    QTemporaryDir home;
};

TEST_F(ImportLogin, TakesTheInstagramLoginOfAProfileIntoTheLoginBrowser) {
    CDlgImportLogin dialog(CCookieScope(), Homes());
    ASSERT_EQ(dialog.Choices()->count(), 3) << "two profiles and the cookies.txt entry";
    EXPECT_TRUE(dialog.Choices()->itemText(0).startsWith(QStringLiteral("firefox")));

    EXPECT_FALSE(dialog.ImportChoice(1, {})) << "chromium holds no Instagram login";
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    bool named = false;
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        named = named || label->text().contains(QStringLiteral("Instagram"));
    EXPECT_TRUE(named);

    ASSERT_TRUE(dialog.ImportChoice(0, {}));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.Cookies().size(), 2);
    EXPECT_TRUE(dialog.Description().contains(QStringLiteral("42")));
    EXPECT_FALSE(dialog.Description().contains(QStringLiteral("ff-s")));
    ImportIntoLoginBrowser(dialog.Cookies());
    EXPECT_EQ(CCookieJar::Instance().Value(QStringLiteral("www.instagram.com"),
                                           QStringLiteral("sessionid")),
              QStringLiteral("ff-s"));
    EXPECT_TRUE(CCookieJar::Instance()
                    .Value(QStringLiteral("example.com"), QStringLiteral("tracker"))
                    .isEmpty());
}

TEST_F(ImportLogin, ACookiesFileGivesOnlyItsInstagramCookies) {
    const QString file = home.filePath(QStringLiteral("cookies.txt"));
    ASSERT_TRUE(testsupport::WriteAll(file,
                                      ".instagram.com\tTRUE\t/\tTRUE\t4102444800\tsessionid\tft\n"
                                      ".example.com\tTRUE\t/\tFALSE\t4102444800\tother\to\n"));
    CDlgImportLogin dialog(CCookieScope(), Homes());
    ASSERT_TRUE(dialog.ImportChoice(dialog.Choices()->count() - 1, file));
    ASSERT_EQ(dialog.Cookies().size(), 1);
    EXPECT_EQ(dialog.Cookies()[0].name, QStringLiteral("sessionid"));
    EXPECT_FALSE(dialog.ImportChoice(dialog.Choices()->count() - 1,
                                     home.filePath(QStringLiteral("none.txt"))));
}

} // namespace
