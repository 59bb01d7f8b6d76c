// Our files replace whatever stands at their path, a planted symlink included,
// and leave nothing half-written; the user's local files are read only when
// they are regular files of a bounded size; temporaries of dead runs go.
#include "QtPrinters.h"
#include "TestSupport.h"
#include "util/FileHelpers.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

class SafeFilesTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(folder.isValid() && elsewhere.isValid()); }
    QString Path(const QString& name) const { return folder.filePath(name); }
    QStringList Entries() const {
        return QDir(folder.path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                       QDir::Name);
    }
    // A symlink at name pointing at a file of another folder; returns that file.
    QString PlantLink(const QString& name) {
        const QString victim = elsewhere.filePath(u"victim"_s);
        EXPECT_TRUE(testsupport::WriteAll(victim, "precious"_ba));
        EXPECT_TRUE(QFile::link(victim, Path(name)));
        return victim;
    }

    QTemporaryDir folder;
    QTemporaryDir elsewhere;
};

TEST_F(SafeFilesTest, ReplacingAFileReplacesASymlinkInsteadOfItsTarget) {
    const QString victim = PlantLink(u"pic.zub"_s);
    ASSERT_TRUE(ReplaceFileContents(Path(u"pic.zub"_s), "new"_ba));
    EXPECT_EQ(testsupport::ReadAll(victim), "precious"_ba);
    EXPECT_FALSE(QFileInfo(Path(u"pic.zub"_s)).isSymLink());
    EXPECT_EQ(testsupport::ReadAll(Path(u"pic.zub"_s)), "new"_ba);
    EXPECT_EQ(Entries(), QStringList{u"pic.zub"_s});

    // Appending never goes through a link either.
    ASSERT_TRUE(QFile::link(victim, Path(u"a.txt"_s)));
    EXPECT_FALSE(AppendToFile(Path(u"a.txt"_s), "more"_ba));
    EXPECT_EQ(testsupport::ReadAll(victim), "precious"_ba);
    ASSERT_TRUE(AppendToFile(Path(u"pic.zub"_s), "er"_ba));
    EXPECT_EQ(testsupport::ReadAll(Path(u"pic.zub"_s)), "newer"_ba);
}

TEST_F(SafeFilesTest, FailedReplacementLeavesTheOldFileAndNoTemporary) {
    ASSERT_TRUE(testsupport::WriteAll(Path(u"soft.dat"_s), "old"_ba));
    ASSERT_EQ(::chmod(QFile::encodeName(folder.path()).constData(), 0500), 0);
    const bool replaced = ReplaceFileContents(Path(u"soft.dat"_s), "new"_ba);
    ::chmod(QFile::encodeName(folder.path()).constData(), 0700);
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes into a read-only folder";
    EXPECT_FALSE(replaced);
    EXPECT_EQ(testsupport::ReadAll(Path(u"soft.dat"_s)), "old"_ba);
    EXPECT_EQ(Entries(), QStringList{u"soft.dat"_s});
}

TEST_F(SafeFilesTest, LocalFilesAreReadOnlyWhenRegularAndSmallEnough) {
    ASSERT_EQ(::mkfifo(QFile::encodeName(Path(u"fifo"_s)).constData(), 0600), 0);
    ASSERT_TRUE(QDir().mkdir(Path(u"folder"_s)));
    ASSERT_TRUE(testsupport::WriteAll(Path(u"small"_s), "12345"_ba));
    ASSERT_TRUE(QFile::link(Path(u"small"_s), Path(u"link"_s)));
    const struct {
        const char16_t* name;
        qint64 maxBytes;
        bool takeStart;
        LocalFileStatus status;
        QByteArray bytes;
    } cases[] = {
        {u"small", 5, false, LocalFileStatus::Ok, "12345"_ba},
        {u"small", 4, false, LocalFileStatus::TooLarge, {}},
        {u"small", 4, true, LocalFileStatus::Ok, "1234"_ba},
        {u"link", 5, false, LocalFileStatus::Ok, "12345"_ba}, // a link to a regular file is fine
        {u"fifo", 5, false, LocalFileStatus::NotRegular, {}}, // refused at once, never waited on
        {u"folder", 5, false, LocalFileStatus::NotRegular, {}},
        {u"missing", 5, false, LocalFileStatus::Missing, {}},
    };
    for (const auto& c : cases) {
        const QString name = QString::fromUtf16(c.name);
        SCOPED_TRACE(name.toStdString());
        QByteArray bytes = "stale"_ba;
        EXPECT_EQ(ReadRegularFile(Path(name), c.maxBytes, bytes, c.takeStart), c.status);
        EXPECT_EQ(bytes, c.bytes);
        EXPECT_EQ(LocalFileProblem(c.status, Path(name), c.maxBytes).isEmpty(),
                  c.status == LocalFileStatus::Ok);
    }
    EXPECT_TRUE(
        LocalFileProblem(LocalFileStatus::TooLarge, Path(u"x"_s), 1024 * 1024).contains(u"1 MB"_s));
}

TEST_F(SafeFilesTest, TemporariesOfRunsThatAreGoneAreRemoved) {
    QProcess gone;
    gone.start(u"true"_s, QStringList());
    ASSERT_TRUE(gone.waitForFinished(10000));
    const QString deadPid = QString::number(gone.processId());
    const QString ownPid = QString::number(QCoreApplication::applicationPid());
    const QStringList names = {
        u"1) a.jpg.kestrel-part-"_s + deadPid + u"-x1"_s, // a killed download
        u"acct.txt.kestrel-save-"_s + deadPid + u"-x2"_s, // a killed save
        u".kestrel-part-"_s + deadPid + u"-x3"_s,         // of a name too long to extend
        u"2) b.jpg.kestrel-part-"_s + ownPid + u"-x4"_s,  // a download of this process
        u"3) c.jpg.kestrel-part-nopid"_s,                 // an older naming, owner unknown
        u"4) d.jpg"_s,                                    // a picture
    };
    for (const QString& name : names)
        ASSERT_TRUE(testsupport::WriteAll(Path(name), "x"_ba));
    const QDateTime before = QDateTime::currentDateTime().addSecs(-3600);
    const QDateTime after = QDateTime::currentDateTime().addSecs(5);

    EXPECT_EQ(RemoveStaleTemporaries(folder.path(), before), 0); // all newer than that
    EXPECT_EQ(RemoveStaleTemporaries(folder.path(), after), 4);

    EXPECT_EQ(Entries(), (QStringList{names[3], names[5]}));
}

TEST_F(SafeFilesTest, TemporaryNamesCarryTheMarkAndTheProcess) {
    const QString pid = QString::number(QCoreApplication::applicationPid());
    const QString beside = TemporaryFileBeside(Path(u"a.jpg"_s), kPartFileMark);
    EXPECT_TRUE(beside.startsWith(Path(u"a.jpg.kestrel-part-"_s) + pid + u'-'))
        << beside.toStdString();
    const QString longName(240, u'长');
    const QString inFolder = TemporaryFileBeside(Path(longName), kSaveFileMark);
    EXPECT_TRUE(inFolder.startsWith(Path(u".kestrel-save-"_s) + pid + u'-'))
        << inFolder.toStdString();
}

} // namespace
