// A configuration service on loopback, its answers made by the answer tool's
// own code, reaches a running window: source names, status line and notice.
#include "WindowFixture.h"

#include "ConfigAnswer.h"
#include "HttpTestServer.h"
#include "TestSupport.h"

#include "remote/RemoteConfig.h"
#include "window/ControlIds.h"

#include <QComboBox>
#include <QPushButton>

namespace windowtest {
namespace {

using RemoteConfigWindowTest = WindowTest;

// Runs the whole path from a settings file to the window: a loopback server holds two generated
// answers, LoadRemoteConfig fetches them, and the window shows the source name, version suffix and
// notice they carry. The server must be set up and the ini written before the window starts,
// because the loader is handed only the start-up folder and an abort flag.
TEST_F(RemoteConfigWindowTest, ConfiguredServiceFillsSourcesStatusAndNotice) {
    testsupport::HttpTestServer service;
    QStringList names;
    for (int i = 0; i < 19; ++i)
        names << QStringLiteral("来源%1").arg(i);
    // The position gives each text its role: 0 is the version, 1 the update page, 2 the notice, 3
    // the page that goes with the notice.
    const QStringList items = {QStringLiteral("14.09.25.01#current"),
                               QStringLiteral("http://127.0.0.1:9/update"),
                               QStringLiteral("本版只下载 Instagram 相册"),
                               QStringLiteral("http://127.0.0.1:9/notice"),
                               QString(),
                               QString(),
                               QString()};
    // The names reach the window only if the loader gets from this address, with its @NAME@
    // placeholder, to the path served next.
    service.Serve("/config.htm", testsupport::HttpReply::Text(
                                     MakeFirstAnswer({service.Url("/answer_@NAME@.htm")})));
    service.Serve("/answer_kestrel_17.php",
                  testsupport::HttpReply::Text(MakeSecondAnswer(items, names)).Gzipped());
    // The site host is the same loopback server, so the list job started further down stays on
    // this machine.
    ASSERT_TRUE(
        testsupport::WriteAll(profile.path() + QStringLiteral("/下载器扩展设置.ini"),
                              (QStringLiteral("[配置]\n服务器=") + service.Url("/config.htm") +
                               QStringLiteral("\n[Instagram]\n列表方式=0\n网站主机=127.0.0.1:") +
                               QString::number(service.Port()) + QLatin1Char('\n'))
                                  .toUtf8()));

    ST_STARTUPOPTIONS options = Options();
    options.loadRemoteConfig = [](const QString& folder, const std::atomic<bool>* abort) {
        return LoadRemoteConfig(folder, abort);
    };
    StartReadyWindow(std::move(options));

    // The window starts on source 17, so it shows the name at index 17 of the 19 served.
    EXPECT_EQ(Text(IDC_SOURCE), QStringLiteral("来源17"));
    EXPECT_TRUE(Text(IDC_VERSION_TEXT).endsWith(QStringLiteral("\tSrv Info:1_1")))
        << Text(IDC_VERSION_TEXT).toStdString();
    EXPECT_TRUE(recorded.webAddresses.isEmpty()); // no newer version: nothing opened

    // Another source chosen: the Get-list button shows the service's notice.
    window->ControlAs<QComboBox>(IDC_SOURCE)->setCurrentIndex(3);
    window->AddressCombo()->SetEditText(QStringLiteral("http://www.instagram.com/someone"));
    window->ControlAs<QPushButton>(IDC_GET_LIST)->click();
    EXPECT_TRUE(QTest::qWaitFor([this] { return !recorded.questions.isEmpty(); }, 5000));
    // value(0) gives an empty string if the wait above timed out, so this check then fails without
    // reading past the end of the list.
    EXPECT_EQ(recorded.questions.value(0), items.at(2));
    // The account lists nothing here; let the run end on its own.
    EXPECT_TRUE(QTest::qWaitFor(
        [this] {
            return window->Controller().ListJobState() == LIST_IDLE &&
                   window->Controller().DownloadJobState() == DOWNLOAD_IDLE;
        },
        20000));
}

} // namespace
} // namespace windowtest
