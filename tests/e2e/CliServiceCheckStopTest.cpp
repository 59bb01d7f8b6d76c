// kestrel-cli --check-service against a host that trickles its answers: the
// check ends at its time limit with the rows it has and says so, and Ctrl-C
// ends it at once with the rows printed so far.
#include "CliFixture.h"

#include <QDeadlineTimer>

#include <csignal>

using testsupport::HttpReply;

namespace e2e {
namespace {

class CliServiceCheckStopTest : public CliTest {
protected:
    void SetUp() override {
        CliTest::SetUp();
        // The home page and the account page answer at once; every other
        // route sends a byte now and then, never enough to end.
        server.Serve("/", HttpReply::Text("<html></html>"));
        server.Serve("/acct/", HttpReply::Text("missing", 404));
        server.SetFallback([](const testsupport::HttpRequest&) {
            return HttpReply::Text(QByteArray(64 * 1024, ' '), 200, "application/json")
                .Drip(1, 100);
        });
    }
    void WriteLimit(int seconds) const {
        ASSERT_TRUE(testsupport::WriteAll(
            profile + QStringLiteral("/下载器扩展设置.ini"),
            QStringLiteral("[Instagram]\n翻页间隔最小=0\n翻页间隔最大=0\n检测时限=%1\n")
                .arg(seconds)
                .toUtf8()));
    }
    QStringList CheckArgs(const QStringList& options = {}) const {
        return QStringList{QStringLiteral("--profile"), profile, QStringLiteral("--api-base"),
                           server.Url("")} +
               options + QStringList{QStringLiteral("--check-service"), ACCOUNT_ADDRESS};
    }
};

// The limit set in the INI file, and given for one run over a longer one there.
TEST_F(CliServiceCheckStopTest, TrickleEndsAtTheTimeLimitWithTheRowsDone) {
    const struct {
        int iniLimit;
        QStringList options;
    } cases[] = {{2, {}}, {600, {QStringLiteral("--check-limit"), QStringLiteral("2")}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.iniLimit);
        WriteLimit(c.iniLimit);

        const ST_CLIRESULT result = RunCli(CheckArgs(c.options), 30000);

        ASSERT_TRUE(result.finished) << "still checking after 30 s";
        EXPECT_EQ(result.exitCode, 1) << result.Err().toStdString();
        const QString out = result.Out();
        EXPECT_TRUE(out.contains(QStringLiteral("/acct/\t账号不存在"))) << out.toStdString();
        EXPECT_TRUE(out.contains(QStringLiteral("服务检查超时（2 秒内未完成）")))
            << out.toStdString();
    }
}

TEST_F(CliServiceCheckStopTest, CtrlCEndsTheCheckWithTheRowsPrinted) {
    WriteLimit(600);
    const std::unique_ptr<QProcess> process = StartCli(CheckArgs());
    // The first row is out: the check now waits on a trickling route.
    QByteArray early;
    const QDeadlineTimer patience(15000);
    while (!early.contains(" ms\n") && !patience.hasExpired() &&
           process->state() == QProcess::Running) {
        process->waitForReadyRead(200);
        early += process->readAllStandardOutput();
    }
    ASSERT_TRUE(early.contains(" ms\n")) << early.toStdString();

    SendSignal(*process, SIGINT);
    ST_CLIRESULT result = Finish(*process, 10000);

    ASSERT_TRUE(result.finished) << "still checking 10 s after Ctrl-C";
    EXPECT_EQ(result.exitCode, 130) << result.Err().toStdString();
    const QString out = QString::fromUtf8(early + result.out);
    EXPECT_TRUE(out.contains(QStringLiteral("/acct/\t账号不存在"))) << out.toStdString();
    EXPECT_FALSE(out.contains(QStringLiteral("服务检查超时"))) << out.toStdString();
}

} // namespace
} // namespace e2e
