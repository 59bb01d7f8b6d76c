// The service check dialog in English, against a loopback service that knows
// no account: its buttons, its status line and the table's own lines.
#include "HttpTestServer.h"
#include "ScopedEnglishInterface.h"

#include "dialogs/DlgServiceCheck.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

QString Status(const CDlgServiceCheck& dialog) {
    return dialog.findChild<QLabel*>(u"checkStatus"_s)->text();
}

QPushButton* Button(const CDlgServiceCheck& dialog, const QString& name) {
    return dialog.findChild<QPushButton*>(name);
}

TEST(ServiceCheckInEnglish, ButtonsStatusAndReportAreEnglish) {
    const testsupport::CScopedEnglishInterface english;
    ASSERT_TRUE(english.Installed());

    const CDlgServiceCheck noAccount(QString{}, ExtendedSettings{}, QString{});
    EXPECT_TRUE(Status(noAccount).startsWith(u"The address box holds no Instagram account"_s));

    testsupport::HttpTestServer server; // every route answers 404
    ExtendedSettings extended;
    extended.instagramApiAddress = u"http://127.0.0.1:%1"_s.arg(server.Port());
    extended.pageIntervalMinSec = 0;
    extended.pageIntervalMaxSec = 0;
    CDlgServiceCheck dialog(u"https://www.instagram.com/someone/"_s, extended, QString{});
    EXPECT_EQ(dialog.windowTitle(), u"Check Instagram connection"_s);
    EXPECT_EQ(Status(dialog), u"Checking…"_s);
    EXPECT_EQ(Button(dialog, u"closeCheck"_s)->text(), u"Close"_s);
    QPushButton* copy = Button(dialog, u"copyCheck"_s);
    EXPECT_EQ(copy->text(), u"Copy"_s);
    ASSERT_TRUE(QTest::qWaitFor([copy] { return copy->isEnabled(); }, 10000));

    const QString verdict = u"Verdict: failing, the account was not found and its posts were not "
                            "fetched."_s;
    EXPECT_EQ(Status(dialog), verdict);
    const auto* shown = dialog.findChild<QTableWidget*>(u"checkTable"_s);
    ASSERT_GT(shown->columnCount(), 4);
    EXPECT_EQ(shown->horizontalHeaderItem(0)->text(), u"Route"_s);
    EXPECT_EQ(shown->horizontalHeaderItem(4)->text(), u"Time"_s);

    copy->click();
    const QString table = QGuiApplication::clipboard()->text();
    EXPECT_TRUE(table.startsWith(u"Account checked: someone (not logged in)\nHost asked: "_s +
                                 extended.instagramApiAddress + u'\n'))
        << table.toStdString();
    EXPECT_TRUE(table.endsWith(verdict + u'\n')) << table.toStdString();
    EXPECT_EQ(copy->text(), u"Copied"_s);
    EXPECT_TRUE(QTest::qWaitFor([copy] { return copy->text() == u"Copy"_s; }, 5000));
}

} // namespace
