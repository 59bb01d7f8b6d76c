// kestrel-cli chooses its settings folder by the shared rule: what
// --print-settings reports first, what is created, and the refusal when the
// per-user folder cannot be made. Every child gets a home of the test's own.
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <filesystem>

namespace {

// Holds the outcome of one child process. The exit code stays at -1 unless the child ended
// normally, so a hang or a crash cannot pass for the 0 or 2 a case expects.
struct ST_RUN {
    int exitCode = -1;
    QString out;
    QString err;
};

// Each case gets a temporary root that serves as the child's working directory and holds its home
// folder, so a file written to a wrong place turns up below the root, where the cases look for it.
class CliProfileFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(root.isValid());
        ASSERT_TRUE(QDir().mkpath(Path(u"home")));
    }
    QString Path(QStringView relative) const { return root.filePath(relative.toString()); }

    // Runs the program with HOME inside the case's folder and XDG_DATA_HOME as given
    // (unset when empty).
    ST_RUN Run(const QString& program, const QStringList& arguments,
               const QString& dataHome = QString()) const {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), Path(u"home"));
        // Taken out first, so that a value set on the developer's machine does not reach the child
        // when the case wants the variable unset.
        environment.remove(QStringLiteral("XDG_DATA_HOME"));
        if (!dataHome.isEmpty())
            environment.insert(QStringLiteral("XDG_DATA_HOME"), dataHome);
        QProcess process;
        process.setProcessEnvironment(environment);
        // A relative data home would be resolved against this folder. That is why the cases can
        // look for "relative" and a stray soft.dat directly below the root.
        process.setWorkingDirectory(root.path());
        process.start(program, arguments);
        ST_RUN run;
        // False also when the program could not be started. Either way the run keeps its -1 and
        // empty texts; a child still running is killed and waited for, so it does not outlive the
        // case.
        if (!process.waitForFinished(20000)) {
            process.kill();
            process.waitForFinished(5000);
            return run;
        }
        // Qt's exit code means something only after a normal exit, so a crash is mapped to -1.
        run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        run.out = QString::fromUtf8(process.readAllStandardOutput());
        run.err = QString::fromUtf8(process.readAllStandardError());
        return run;
    }
    ST_RUN PrintSettings(const QStringList& more = {}, const QString& dataHome = QString()) const {
        return Run(testsupport::ProgramPath(QStringLiteral("kestrel-cli")),
                   more + QStringList{QStringLiteral("--print-settings")}, dataHome);
    }
    // The first output line without its line break; empty when the program printed nothing.
    static QString ProfileLine(const ST_RUN& run) { return run.out.section(u'\n', 0, 0); }

    QTemporaryDir root;
};

TEST_F(CliProfileFolderTest, PerUserFolderIsCreatedUnderTheDataHome) {
    struct Case {
        const char* what;
        QString dataHome;
        QString expected;
    };
    // The last two rows expect the same folder: a relative XDG_DATA_HOME counts as not set, so
    // "relative/data" leads to .local/share below the case's HOME, just as no value does.
    const Case cases[] = {
        {"XDG_DATA_HOME", Path(u"xdg"), Path(u"xdg/Kestrel")},
        {"unset: ~/.local/share", QString(), Path(u"home/.local/share/Kestrel")},
        {"relative: ignored", QStringLiteral("relative/data"), Path(u"home/.local/share/Kestrel")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ST_RUN run = PrintSettings({}, c.dataHome);
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_EQ(ProfileLine(run), QStringLiteral("profile=") + c.expected);
        // Printing the settings is enough to create the folder and the settings file in it.
        EXPECT_TRUE(QFileInfo(c.expected + QStringLiteral("/soft.dat")).isFile());
        EXPECT_FALSE(QFileInfo::exists(Path(u"soft.dat"))) << "written into the current folder";
        // Without this the relative row would find the soft.dat that the unset row left in the
        // same folder, and would pass even if its own run wrote nothing.
        QDir(c.expected).removeRecursively();
    }
    // Checked once after the loop, since no row may create it.
    EXPECT_FALSE(QFileInfo::exists(Path(u"relative")));
}

TEST_F(CliProfileFolderTest, ProfileOptionWinsAndIsPrintedFirst) {
    ASSERT_TRUE(QDir().mkpath(Path(u"mine")));
    const ST_RUN run = PrintSettings({QStringLiteral("--profile"), Path(u"mine")}, Path(u"xdg"));
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(ProfileLine(run), QStringLiteral("profile=") + Path(u"mine"));
    // The second line is already a setting, so the profile line stands alone at the top.
    EXPECT_TRUE(run.out.section(u'\n', 1, 1).startsWith(QStringLiteral("threads=")));
    // With --profile given, the data home is not even created, though the variable names one.
    EXPECT_FALSE(QFileInfo::exists(Path(u"xdg")));
}

// Covers both refusals: a per-user folder that cannot be created, and a --profile folder that does
// not exist.
TEST_F(CliProfileFolderTest, UnusableFolderExitsWithTwoAndSaysWhy) {
    // No folder can be made below a plain file, whoever runs the test. Taking away permissions
    // instead would not stop root.
    ASSERT_TRUE(testsupport::WriteAll(Path(u"plain-file"), "x"));
    const ST_RUN blocked = PrintSettings({}, Path(u"plain-file/data"));
    EXPECT_EQ(blocked.exitCode, 2);
    // Standard output stays empty on a refusal; the reason goes to standard error alone.
    EXPECT_TRUE(blocked.out.isEmpty()) << blocked.out.toStdString();
    EXPECT_TRUE(blocked.err.contains(QStringLiteral("无法创建设置文件夹 ") +
                                     Path(u"plain-file/data/Kestrel")))
        << blocked.err.toStdString();
    // The message also names the option that gets the user out of this.
    EXPECT_TRUE(blocked.err.contains(QStringLiteral("--profile"))) << blocked.err.toStdString();

    const ST_RUN missing = PrintSettings({QStringLiteral("--profile"), Path(u"missing")});
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_TRUE(missing.err.contains(QStringLiteral("设置文件夹不存在：") + Path(u"missing")))
        << missing.err.toStdString();
}

// A copy of the program beside a soft.dat keeps its settings there.
TEST_F(CliProfileFolderTest, PortableCopyUsesItsOwnFolder) {
    // In the build tree, where a hard link usually works and a copy always does.
    QTemporaryDir portable(QStringLiteral(KESTREL_BINARY_DIR "/tests/portable-XXXXXX"));
    ASSERT_TRUE(portable.isValid());
    const std::filesystem::path program =
        QFile::encodeName(testsupport::ProgramPath(QStringLiteral("kestrel-cli"))).toStdString();
    const std::filesystem::path copy =
        QFile::encodeName(portable.filePath(QStringLiteral("kestrel-cli"))).toStdString();
    std::error_code error;
    // With an error code passed in, a failed link is reported rather than thrown, for example when
    // the folders lie on different file systems, and the copy below takes over.
    std::filesystem::create_hard_link(program, copy, error);
    if (error) {
        ASSERT_TRUE(std::filesystem::copy_file(program, copy));
    }
    const QString copied = QString::fromStdString(copy.string());

    // Without settings beside it, the copy uses the per-user folder...
    const ST_RUN plain = Run(copied, {QStringLiteral("--print-settings")}, Path(u"xdg"));
    // This run also sets up the per-user folder, so the next one shows that the program's own
    // folder wins even when a per-user folder already exists.
    EXPECT_EQ(ProfileLine(plain), QStringLiteral("profile=") + Path(u"xdg/Kestrel"));
    // ... and with the extended INI file beside it, its own folder.
    ASSERT_TRUE(
        testsupport::WriteAll(portable.filePath(QStringLiteral("下载器扩展设置.ini")),
                              QStringLiteral("[Instagram]\n网站主机=portable.test\n").toUtf8()));
    // Same program, arguments and data home as before; the INI file is the only difference.
    const ST_RUN own = Run(copied, {QStringLiteral("--print-settings")}, Path(u"xdg"));
    EXPECT_EQ(own.exitCode, 0) << own.err.toStdString();
    EXPECT_EQ(ProfileLine(own), QStringLiteral("profile=") + portable.path());
    // The line breaks on both sides make this match a whole line, not the end of a longer key or
    // the start of a longer host.
    EXPECT_TRUE(own.out.contains(QStringLiteral("\nweb_host=portable.test\n")));
    // The settings file follows the chosen folder, although only the INI file was there before the
    // run.
    EXPECT_TRUE(QFileInfo(portable.filePath(QStringLiteral("soft.dat"))).isFile());
}

} // namespace
