// kestrel-cli's command line: usage errors, the settings it prints and the
// settings it stores in soft.dat.
#include "CliFixture.h"

#include <QFileInfo>

#include <cstring>

namespace e2e {
namespace {

// Sixteen lines in the order they are printed, compared as one text. The blank after "?2)" belongs
// to the prefix and must stay.
const QString DEFAULT_SETTINGS = QStringLiteral("threads=5\n"
                                                "timeout=30\n"
                                                "min_kb=0\n"
                                                "max_kb=0\n"
                                                "prefix=?2) \n"
                                                "suffix=\n"
                                                "find=\n"
                                                "replace=\n"
                                                "folder_prefix=\n"
                                                "folder_suffix=\n"
                                                "naming=0\n"
                                                "folder=0\n"
                                                "options=0x0000\n"
                                                "web_host=www.instagram.com\n"
                                                "photo_host=scontent.cdninstagram.com\n"
                                                "picture_mode=1\n");

// 46 characters, longer than a stored text may be, so that the cut to 38 shows.
const QString LONG_PREFIX = QStringLiteral("0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJ");

// --skip-downloaded is followed by its opposite to show that the later switch wins. That leaves
// --fix-format and --list-only on, the two bits of options=0x0009 below.
const QStringList OVERRIDES = {
    QStringLiteral("--threads"),
    QStringLiteral("7"),
    QStringLiteral("--timeout"),
    QStringLiteral("45"),
    QStringLiteral("--min-kb"),
    QStringLiteral("3"),
    QStringLiteral("--max-kb"),
    QStringLiteral("900"),
    QStringLiteral("--prefix"),
    LONG_PREFIX,
    QStringLiteral("--suffix"),
    QStringLiteral("_s"),
    QStringLiteral("--find"),
    QStringLiteral("a|b"),
    QStringLiteral("--replace"),
    QStringLiteral("x|y"),
    QStringLiteral("--folder-prefix"),
    QStringLiteral("fp_"),
    QStringLiteral("--folder-suffix"),
    QStringLiteral("_?9"),
    QStringLiteral("--naming"),
    QStringLiteral("url"),
    QStringLiteral("--folder"),
    QStringLiteral("none"),
    QStringLiteral("--fix-format"),
    QStringLiteral("--list-only"),
    QStringLiteral("--skip-downloaded"),
    QStringLiteral("--no-skip-downloaded"),
    QStringLiteral("--web-host"),
    QStringLiteral("web.test:81"),
    QStringLiteral("--photo-host"),
    QStringLiteral("photo.test:82"),
};

// The prefix ends in "AB" because it is cut after 38 characters. "url" is stored as naming 2 and
// "none" as folder 1. picture_mode=0 comes from no option: a test comparing with this text must
// write the INI file first or replace that line.
const QString OVERRIDDEN_SETTINGS = QStringLiteral("threads=7\n"
                                                   "timeout=45\n"
                                                   "min_kb=3\n"
                                                   "max_kb=900\n"
                                                   "prefix=0123456789abcdefghijklmnopqrstuvwxyzAB\n"
                                                   "suffix=_s\n"
                                                   "find=a|b\n"
                                                   "replace=x|y\n"
                                                   "folder_prefix=fp_\n"
                                                   "folder_suffix=_?9\n"
                                                   "naming=2\n"
                                                   "folder=1\n"
                                                   "options=0x0009\n"
                                                   "web_host=web.test:81\n"
                                                   "photo_host=photo.test:82\n"
                                                   "picture_mode=0\n");

// The lines of the settings named in the command line's documentation, in
// their order, after the settings folder's line; lines that follow them are
// left to later additions.
QString DocumentedLines(const QString& out) {
    return out.section(u'\n', 1, 16) + u'\n';
}

// Adds runs that get no host options, so that the settings come from the profile and the given
// arguments alone.
class CliOptionsTest : public CliTest {
protected:
    ST_CLIRESULT RunInProfile(const QStringList& arguments) const {
        return RunCli(QStringList{QStringLiteral("--profile"), profile} + arguments);
    }
    QByteArray SoftDat() const {
        return testsupport::ReadAll(profile + QStringLiteral("/soft.dat"));
    }
    // Writes the whole INI file, so settings put there earlier are not kept. The function returns
    // void because ASSERT_TRUE needs that.
    void UsePictureMode0() const {
        ASSERT_TRUE(
            testsupport::WriteAll(profile + QStringLiteral("/下载器扩展设置.ini"),
                                  QStringLiteral("[Instagram]\n图片获取方式=0\n").toUtf8()));
    }
};

// Copying the bytes avoids reading a 16-bit value through a pointer that may not be aligned for
// it. The caller must make sure that both bytes lie inside the block.
quint16 Word(const QByteArray& block, int offset) {
    quint16 value = 0;
    std::memcpy(&value, block.constData() + offset, sizeof value);
    return value;
}

// Stops at 40 characters because a text that fills its field would have no zero to end it, and
// reading on would run into the next field.
QString Text(const QByteArray& block, int offset) {
    const auto* text = reinterpret_cast<const char16_t*>(block.constData() + offset);
    qsizetype length = 0;
    while (length < 40 && text[length] != 0)
        ++length;
    return QString::fromUtf16(text, length);
}

TEST_F(CliOptionsTest, PrintSettingsShowsTheDefaultsInOrder) {
    const ST_CLIRESULT result = RunInProfile({QStringLiteral("--print-settings")});
    EXPECT_EQ(result.exitCode, 0) << result.Err().toStdString();
    EXPECT_EQ(result.Out().section(u'\n', 0, 0), QStringLiteral("profile=") + profile);
    EXPECT_EQ(DocumentedLines(result.Out()), DEFAULT_SETTINGS);
}

TEST_F(CliOptionsTest, PrintSettingsShowsTheOverridesWithoutStoringThem) {
    // Written first so that the printed text can match the constant's picture_mode=0.
    UsePictureMode0();

    const ST_CLIRESULT result =
        RunInProfile(QStringList{QStringLiteral("--print-settings")} + OVERRIDES);

    EXPECT_EQ(result.exitCode, 0) << result.Err().toStdString();
    EXPECT_EQ(DocumentedLines(result.Out()), OVERRIDDEN_SETTINGS);
    // A second run without the options shows the defaults again, which proves that the first one
    // stored nothing. Only picture_mode stays 0, since it lives in the INI file.
    const ST_CLIRESULT again = RunInProfile({QStringLiteral("--print-settings")});
    EXPECT_EQ(DocumentedLines(again.Out()),
              QString(DEFAULT_SETTINGS)
                  .replace(QStringLiteral("picture_mode=1"), QStringLiteral("picture_mode=0")));
    // Printing alone already leaves a soft.dat of full size in the profile; CliUsage relies on
    // that.
    EXPECT_EQ(SoftDat().size(), 19808);
}

TEST_F(CliOptionsTest, SaveSettingsStoresTheOverridesInSlot17) {
    const ST_CLIRESULT result =
        RunInProfile(QStringList{QStringLiteral("--save-settings")} + OVERRIDES);
    EXPECT_EQ(result.exitCode, 0) << result.Err().toStdString();

    const QByteArray block = SoftDat();
    // An assertion rather than an expectation, because the reads below use fixed offsets and would
    // run past the end of a shorter block.
    ASSERT_EQ(block.size(), 19808);
    // DownSettings of slot 17: minimum KB, maximum KB, threads, time-out.
    EXPECT_EQ(Word(block, 136), 3);
    // A slot takes four 16-bit words, so slot 17 starts at 17 * 8 = 136 and its second word is at
    // 138.
    EXPECT_EQ(Word(block, 138), 900);
    EXPECT_EQ(Word(block, 140), 7);
    EXPECT_EQ(Word(block, 142), 45);
    // SaveSettings of slot 17: six texts of 40 characters, options, naming, folder.
    constexpr int save = 192 + 17 * 484;
    // Six texts of 80 bytes, two bytes of options and one byte each for naming and folder make 484
    // bytes a slot; 192 + 17 * 484 = 8420. This local save hides the fixture's save folder for the
    // rest of the test.
    static_assert(save == 8420);
    // The field has room for 40 characters, yet the text is cut at 38, the same length the printed
    // settings show.
    EXPECT_EQ(Text(block, save), LONG_PREFIX.left(38));
    EXPECT_EQ(Text(block, save + 80), QStringLiteral("_s"));
    EXPECT_EQ(Text(block, save + 160), QStringLiteral("a|b"));
    EXPECT_EQ(Text(block, save + 240), QStringLiteral("x|y"));
    EXPECT_EQ(Text(block, save + 320), QStringLiteral("fp_"));
    EXPECT_EQ(Text(block, save + 400), QStringLiteral("_?9"));
    EXPECT_EQ(Word(block, save + 480), 0x0009);
    // Naming and folder take one byte each, so Word() would read both at once. The cast keeps
    // values above 127 from turning negative where char is signed.
    EXPECT_EQ(static_cast<quint8>(block.at(save + 482)), 2);
    EXPECT_EQ(static_cast<quint8>(block.at(save + 483)), 1);

    // The hosts are no soft.dat settings: they stay as the INI file has them.
    const ST_CLIRESULT printed = RunInProfile({QStringLiteral("--print-settings")});
    // picture_mode is 1 here because this test writes no INI file, unlike the one that prints the
    // overrides.
    EXPECT_EQ(DocumentedLines(printed.Out()),
              QString(OVERRIDDEN_SETTINGS)
                  .replace(QStringLiteral("web_host=web.test:81"),
                           QStringLiteral("web_host=www.instagram.com"))
                  .replace(QStringLiteral("photo_host=photo.test:82"),
                           QStringLiteral("photo_host=scontent.cdninstagram.com"))
                  .replace(QStringLiteral("picture_mode=0"), QStringLiteral("picture_mode=1")));
}

TEST_F(CliOptionsTest, AnIniNumberPastItsFieldIsBadUsage) {
    ASSERT_TRUE(testsupport::WriteAll(profile + QStringLiteral("/下载器扩展设置.ini"),
                                      QByteArray("[Instagram]\n图片获取方式=257\n")));
    const ST_CLIRESULT result = RunInProfile({QStringLiteral("--print-settings")});
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_TRUE(result.Err().contains(
        QStringLiteral("[Instagram] 图片获取方式 须在 0~255 之间，不能是“257”；仍用 1")))
        << result.Err().toStdString();
}

// The last line names the language in use: --lang for the run, else the one the
// window stores in the INI file; the system locale never counts.
TEST_F(CliOptionsTest, PrintSettingsEndsWithTheLanguageInUse) {
    struct ST_CASE {
        const char* ini;
        QStringList arguments;
        const char* lastLine;
    };
    const ST_CASE cases[] = {
        {"", {}, "lang=zh"},
        {"", {QStringLiteral("--lang"), QStringLiteral("en")}, "lang=en"},
        {"[界面]\n语言=en\n", {}, "lang=en"},
        {"[界面]\n语言=en\n", {QStringLiteral("--lang=zh")}, "lang=zh"},
        {"[界面]\n语言=fr\n", {}, "lang=zh"},
    };
    qputenv("LANG", "en_US.UTF-8");
    qputenv("LC_ALL", "en_US.UTF-8");
    for (const ST_CASE& c : cases) {
        ASSERT_TRUE(testsupport::WriteAll(profile + QStringLiteral("/下载器扩展设置.ini"),
                                          QByteArray(c.ini)));
        const ST_CLIRESULT result =
            RunInProfile(c.arguments + QStringList{QStringLiteral("--print-settings")});
        EXPECT_EQ(result.exitCode, 0) << result.Err().toStdString();
        EXPECT_TRUE(
            result.Out().endsWith(QStringLiteral("\nrate_wait=30\nlogin=none\naccount=\n%1\n")
                                      .arg(QLatin1StringView(c.lastLine))))
            << c.ini << c.arguments.join(u' ').toStdString() << result.Out().toStdString();
    }
    qunsetenv("LC_ALL");
    qunsetenv("LANG");
}

struct UsageCase {
    const char* what;
    QStringList arguments; // after --profile; the save folder is added unless given
    const char* message;
};

// GoogleTest finds this by the argument's type and shows the short description instead of the raw
// bytes of the struct.
void PrintTo(const UsageCase& c, std::ostream* os) {
    *os << c.what;
}

const UsageCase USAGE_CASES[] = {
    {"unknown option", {QStringLiteral("--bogus"), ACCOUNT_ADDRESS}, "unknown option --bogus"},
    {"too many threads",
     {QStringLiteral("--threads"), QStringLiteral("16"), ACCOUNT_ADDRESS},
     "参数错误：--threads 须是 1~15 之间的整数，不能是“16”"},
    {"no threads",
     {QStringLiteral("--threads"), QStringLiteral("0"), ACCOUNT_ADDRESS},
     "参数错误：--threads 须是 1~15 之间的整数，不能是“0”"},
    {"short time-out",
     {QStringLiteral("--timeout"), QStringLiteral("9"), ACCOUNT_ADDRESS},
     "参数错误：--timeout 须是 10~65535 之间的整数，不能是“9”"},
    // The settings hold 16 bits: these would have wrapped to 10, 24 KB and 4464 KB.
    {"time-out past its field",
     {QStringLiteral("--timeout"), QStringLiteral("65546"), ACCOUNT_ADDRESS},
     "参数错误：--timeout 须是 10~65535 之间的整数，不能是“65546”"},
    {"lower size limit past its field",
     {QStringLiteral("--min-kb"), QStringLiteral("65560"), ACCOUNT_ADDRESS},
     "参数错误：--min-kb 须是 0~65535 之间的整数，不能是“65560”"},
    {"upper size limit past its field",
     {QStringLiteral("--max-kb=70000"), ACCOUNT_ADDRESS},
     "参数错误：--max-kb 须是 0~65535 之间的整数，不能是“70000”"},
    {"size that is no number",
     {QStringLiteral("--max-kb"), QStringLiteral("-5"), ACCOUNT_ADDRESS},
     "参数错误：--max-kb 须是 0~65535 之间的整数，不能是“-5”"},
    {"service check without time",
     {QStringLiteral("--check-limit"), QStringLiteral("0"), QStringLiteral("--check-service"),
      ACCOUNT_ADDRESS},
     "参数错误：--check-limit 须是 1~3600 之间的整数，不能是“0”"},
    {"unknown naming",
     {QStringLiteral("--naming"), QStringLiteral("foo"), ACCOUNT_ADDRESS},
     "--naming"},
    {"unknown folder mode",
     {QStringLiteral("--folder"), QStringLiteral("x"), ACCOUNT_ADDRESS},
     "--folder"},
    {"option without its value", {ACCOUNT_ADDRESS, QStringLiteral("--threads")}, "--threads"},
    {"unknown language",
     {QStringLiteral("--lang"), QStringLiteral("fr"), ACCOUNT_ADDRESS},
     "invalid value for --lang: fr"},
    {"unknown kind",
     {QStringLiteral("--include"), QStringLiteral("posts,story"), ACCOUNT_ADDRESS},
     "invalid value for --include: posts,story (must be a comma-separated list of "
     "posts,stories,highlights,reels,tagged,avatar)"},
    {"unknown keyring",
     {QStringLiteral("--cookies-from-browser"), QStringLiteral("chromium+bogus"), ACCOUNT_ADDRESS},
     "unsupported keyring \"bogus\""},
    {"keyring of a browser without one",
     {QStringLiteral("--cookies-from-browser"), QStringLiteral("firefox+kwallet"), ACCOUNT_ADDRESS},
     "firefox keeps no keyring"},
    {"text that is no address", {QStringLiteral("acct and more")}, "acct and more"},
    {"address of another site",
     {QStringLiteral("https://twitter.com/acct")},
     "这不是 Instagram 的地址：https://twitter.com/acct"},
    {"page of the site",
     {QStringLiteral("https://www.instagram.com/explore/tags/acct/")},
     "这种地址暂不支持：https://www.instagram.com/explore/tags/acct/"},
    {"service check of another site",
     {QStringLiteral("--check-service"), QStringLiteral("https://twitter.com/acct")},
     "这不是 Instagram 的地址：https://twitter.com/acct"},
    {"service check of a post",
     {QStringLiteral("--check-service"),
      QStringLiteral("https://www.instagram.com/p/C1a2B3c4D5e/")},
     "not an account address"},
    {"no address", {}, "address"},
    {"unreadable cookies file",
     {QStringLiteral("--cookies"), QStringLiteral("/nonexistent/cookies.txt"), ACCOUNT_ADDRESS},
     "/nonexistent/cookies.txt"},
};

// Joins the fixture with one row of the table, so each row gets a fresh profile and save folder.
class CliUsage : public CliOptionsTest, public ::testing::WithParamInterface<UsageCase> {};

TEST_P(CliUsage, ExitsWithTwoAndSaysWhy) {
    const UsageCase& c = GetParam();
    // This run creates soft.dat, so that the comparison at the end is made with a real file and a
    // change to its contents would show.
    ASSERT_EQ(RunInProfile({QStringLiteral("--print-settings")}).exitCode, 0);
    const QByteArray before = SoftDat();
    const ST_CLIRESULT result =
        RunInProfile(QStringList{QStringLiteral("--save"), save} + c.arguments);

    // 2 stands for a refused command line, apart from the 1 that a run with failed pictures
    // returns.
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_TRUE(result.Err().contains(QString::fromUtf8(c.message))) << result.Err().toStdString();
    EXPECT_EQ(server.RequestCount(), 0);
    // The save folder does not exist before the run, so finding it here would mean that it was
    // created before the arguments were checked.
    EXPECT_FALSE(QFileInfo::exists(save));
    EXPECT_EQ(SoftDat(), before); // nothing of a refused run is stored
}

// Makes one test of every row, so a new usage error needs only a new row in the table.
INSTANTIATE_TEST_SUITE_P(Arguments, CliUsage, ::testing::ValuesIn(USAGE_CASES));

TEST_F(CliOptionsTest, SavePathThatCannotBeCreatedExitsWithTwo) {
    mediapage::ST_ITEM item = mediapage::Picture(QStringLiteral("1_1"), QStringLiteral("a"));
    ServeAccount({item});
    // A plain file stands where a parent folder is needed. That stops every user, whereas a folder
    // without write permission would not stop root.
    const QString blocker = rootDir.path() + QStringLiteral("/file");
    ASSERT_TRUE(testsupport::WriteAll(blocker, "not a folder"));
    // Args() reads this member, so it has to be changed before Run().
    save = blocker + QStringLiteral("/save");

    const ST_CLIRESULT result = Run();

    EXPECT_EQ(result.exitCode, 2);
    EXPECT_TRUE(result.Err().contains(QStringLiteral("请检测设置的保存路径是否有误")))
        << result.Err().toStdString();
    // The account is served in full, so pictures could have been fetched; the run must end before
    // the first one.
    EXPECT_EQ(PictureRequests(), 0);
}

// A path of count levels of width characters each below base.
QString DeepPath(const QString& base, int count, int width) {
    // DeepPath("/b", 2, 3) gives "/b/ddd/ddd". Only the text is built; no folder is created.
    QString path = base;
    for (int i = 0; i < count; ++i)
        path += u'/' + QString(width, u'd');
    return path;
}

TEST_F(CliOptionsTest, PathsTheSystemCannotHoldAreRefusedWithTwo) {
    ServeAccount({mediapage::Picture(QStringLiteral("1_1"), QStringLiteral("a"))});
    // Five levels add 5 * 101 = 505 characters, while each name of 100 stays short enough for the
    // file system to create.
    const QString deepProfile = DeepPath(profile, 5, 100); // over 500 characters, but real
    ASSERT_TRUE(QDir().mkpath(deepProfile));
    // The two save paths break different limits: a single name of 300 characters is over the 255
    // bytes common on Linux file systems, while 25 levels of 200 have valid names but add 5025
    // characters, over the usual 4096 for a path.
    const struct {
        const char* what;
        QString profile;
        QString save;
        const char* message;
    } cases[] = {
        {"profile too long to keep", deepProfile, save, "过长"},
        {"save folder name too long", profile, DeepPath(rootDir.path(), 1, 300), "保存路径"},
        {"save path too long", profile, DeepPath(rootDir.path(), 25, 200), "保存路径"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Built by hand because the profile and the save folder change from case to case, which
        // Run() would take from the fixture.
        const ST_CLIRESULT result =
            RunCli({QStringLiteral("--profile"), c.profile, QStringLiteral("--save"), c.save,
                    QStringLiteral("--web-host"), host, QStringLiteral("--photo-host"), host,
                    ACCOUNT_ADDRESS});
        EXPECT_EQ(result.exitCode, 2) << result.Err().toStdString();
        EXPECT_TRUE(QString(result.Err() + result.Out()).contains(QString::fromUtf8(c.message)))
            << result.Err().toStdString() << result.Out().toStdString();
        EXPECT_EQ(PictureRequests(), 0);
    }
    // Nothing was stored in a parent of the refused profile either.
    QDirIterator it(profile, {QStringLiteral("soft.dat")}, QDir::Files,
                    QDirIterator::Subdirectories);
    // The search covers the deep profile as well, since it lies below this one. The single file
    // expected is the one left by the two cases that use the normal profile.
    QStringList stored;
    while (it.hasNext())
        stored.append(it.next());
    EXPECT_EQ(stored, QStringList{profile + QStringLiteral("/soft.dat")});
}

TEST_F(CliOptionsTest, HelpAndVersionExitWithZero) {
    const struct {
        const char* argument;
        const char* outputStart;
    } cases[] = {{"--help", "Usage: kestrel-cli"},
                 {"-h", "Usage: kestrel-cli"},
                 {"--version", "kestrel-cli "},
                 {"-V", "kestrel-cli "}};
    for (const auto& c : cases) {
        const ST_CLIRESULT result = RunCli({QString::fromLatin1(c.argument)});
        EXPECT_EQ(result.exitCode, 0) << c.argument << ": " << result.Err().toStdString();
        EXPECT_TRUE(result.Out().startsWith(QString::fromLatin1(c.outputStart)))
            << c.argument << ": " << result.Out().toStdString();
    }
    // After "--" they are addresses like any other text.
    const ST_CLIRESULT address = RunCli({QStringLiteral("--"), QStringLiteral("-h")});
    EXPECT_EQ(address.exitCode, 2) << address.Out().toStdString();
}

} // namespace
} // namespace e2e
