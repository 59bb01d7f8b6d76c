#include "AnswerDescription.h"
#include "ConfigFixture.h"

#include "TestSupport.h"

#include "remote/ConfigServerList.h"
#include "remote/RemoteConfig.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

ST_CONFIGANSWERPLAN GoodPlan() {
    return {{u"http://cfg.example/answer_@NAME@.htm"_s}, SevenItems(), DefaultSourceNames()};
}

} // namespace

TEST(AnswerPlan, GoodPlanHasNoProblems) {
    EXPECT_EQ(CheckAnswerPlan(GoodPlan()), QStringList());
}

struct PlanCase {
    const char* name;
    std::function<void(ST_CONFIGANSWERPLAN&)> spoil;
};

void PrintTo(const PlanCase& c, std::ostream* out) {
    *out << c.name;
}

class SpoiltPlan : public ::testing::TestWithParam<PlanCase> {};

TEST_P(SpoiltPlan, IsReported) {
    ST_CONFIGANSWERPLAN plan = GoodPlan();
    GetParam().spoil(plan);
    EXPECT_FALSE(CheckAnswerPlan(plan).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SpoiltPlan,
    ::testing::Values(
        PlanCase{"NoFurtherAddress", [](auto& p) { p.furtherAddresses.clear(); }},
        PlanCase{"EmptyFurtherAddress", [](auto& p) { p.furtherAddresses.append(QString()); }},
        PlanCase{"SeparatorInAddress",
                 [](auto& p) { p.furtherAddresses[0] = u"http://h/a^b.htm"_s; }},
        PlanCase{"NotHttp", [](auto& p) { p.furtherAddresses[0] = u"ftp://h/a.htm"_s; }},
        PlanCase{"NamesNoFile", [](auto& p) { p.furtherAddresses[0] = u"http://h/dir/"_s; }},
        PlanCase{"SixItems", [](auto& p) { p.items.removeLast(); }},
        PlanCase{"EightItems", [](auto& p) { p.items.append(QString()); }},
        PlanCase{"BarInItem", [](auto& p) { p.items[2] = u"a|b"_s; }},
        PlanCase{"MarkerInItem", [](auto& p) { p.items[2] = u"see [names]"_s; }},
        PlanCase{"EntityInItem", [](auto& p) { p.items[1] = u"http://h/?a=1&amp;b=2"_s; }},
        PlanCase{"BarInName", [](auto& p) { p.sourceNames[0] = u"QQ|空间"_s; }},
        PlanCase{"EmptyName", [](auto& p) { p.sourceNames[3] = QString(); }},
        PlanCase{"TooFewNames", [](auto& p) { p.sourceNames.removeLast(); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AnswerPlan, SecondAnswerPathIsWhatTheProgramRequests) {
    EXPECT_EQ(SecondAnswerPath(u"http://h/kestrel/answer_@NAME@.htm"_s),
              u"kestrel/answer_kestrel_17.php"_s);
    EXPECT_EQ(SecondAnswerPath(u"http://h:8080/a.htm?lang=zh"_s), u"a.php"_s);
    EXPECT_EQ(SecondAnswerPath(u"http://h/a.txt"_s), u"a.txt"_s);
    EXPECT_EQ(SecondAnswerPath(u"http://h/dir/"_s), QString());
    EXPECT_EQ(SecondAnswerPath(u"http://h/../up.htm"_s), QString());
}

TEST(AnswerPlan, EncipheredSettingReadsBack) {
    const QString plain = u"http://用户:pw@cfg.example/config.htm"_s;
    const QString setting = EncipherSetting(plain);
    EXPECT_TRUE(setting.startsWith(u"enc:"_s));
    EXPECT_FALSE(setting.contains(u"cfg.example"_s));
    EXPECT_EQ(DecodeSettingText(setting), plain);
    EXPECT_EQ(DecodeSettingText(plain), plain);
}

TEST(AnswerDescription, MissingValuesTakeTheirDefaults) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(u"answer.ini"_s);
    ASSERT_TRUE(testsupport::WriteAll(path, "[answer]\naddress1=http://a/x.htm\n"
                                            "address2=http://b/y.htm\naddress4=http://d/z.htm\n"
                                            "item0=9.0\nitem6=last\n"));
    ST_CONFIGANSWERPLAN plan;
    QString error;
    ASSERT_TRUE(ReadAnswerDescription(path, plan, error));
    EXPECT_EQ(plan.furtherAddresses, QStringList({u"http://a/x.htm"_s, u"http://b/y.htm"_s}));
    EXPECT_EQ(plan.items, QStringList({u"9.0"_s, {}, {}, {}, {}, {}, u"last"_s}));
    EXPECT_EQ(plan.sourceNames, DefaultSourceNames());
    EXPECT_FALSE(ReadAnswerDescription(dir.filePath(u"none.ini"_s), plan, error));
    EXPECT_FALSE(error.isEmpty());
}

// The tool's files, served as they are by a static server, give the program
// the configuration they describe.
TEST_F(ConfigServiceTest, ToolWritesAnswersAStaticServerCanServe) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString description = dir.filePath(u"answer.ini"_s);
    QString text =
        u"; service of the test\n[answer]\naddress1=%1\n"_s.arg(server.Url("/k/answer_@NAME@.htm"));
    const QStringList items = SevenItems();
    for (int i = 0; i < items.size(); ++i)
        text += u"item%1=%2\n"_s.arg(i).arg(items[i]);
    text += u"names=%1\n"_s.arg(DefaultSourceNames().join(u'|'));
    ASSERT_TRUE(testsupport::WriteAll(description, text.toUtf8()));

    QProcess tool;
    tool.start(testsupport::ProgramPath(u"kestrel-config-answer"_s),
               {u"--out"_s, dir.filePath(u"site"_s), description});
    ASSERT_TRUE(tool.waitForFinished(10000));
    ASSERT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();

    const QByteArray first = testsupport::ReadAll(dir.filePath(u"site/config.htm"_s));
    const QByteArray second = testsupport::ReadAll(dir.filePath(u"site/k/answer_kestrel_17.php"_s));
    ASSERT_FALSE(first.isEmpty());
    ASSERT_FALSE(second.isEmpty());
    Serve("/config.htm", first, false);
    Serve("/k/answer_kestrel_17.php", second, true);

    ServerInfo info = ServerInfoFor({server.Url("/config.htm")});
    QStringList names;
    info.FetchConfig(names);
    EXPECT_EQ(info.Items(), items);
    EXPECT_EQ(names, DefaultSourceNames());
}

TEST(ConfigAnswerTool, RefusesAPlanWithProblemsAndWritesNothing) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString description = dir.filePath(u"answer.ini"_s);
    ASSERT_TRUE(testsupport::WriteAll(description, "[answer]\nitem0=1.0\n"));
    QProcess tool;
    tool.start(testsupport::ProgramPath(u"kestrel-config-answer"_s),
               {u"--out"_s, dir.filePath(u"site"_s), description});
    ASSERT_TRUE(tool.waitForFinished(10000));
    EXPECT_EQ(tool.exitCode(), 1);
    EXPECT_TRUE(tool.readAllStandardError().contains("no further address"));
    EXPECT_FALSE(QDir(dir.filePath(u"site"_s)).exists());
}
