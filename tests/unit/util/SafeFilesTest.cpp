// Our files replace whatever stands at their path, a planted symlink included,
// and leave nothing half-written; the user's local files are read only when
// they are regular files of a bounded size; temporaries of dead runs go.
#include "QtPrinters.h"
#include "TestSupport.h"
#include "util/FileHelpers.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <iostream>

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

// A picture never lands on a taken name: not a file, not a folder, not even
// a dangling symlink.
TEST_F(SafeFilesTest, PlacingWithoutReplacingLeavesEveryTakenNameAlone) {
    ASSERT_TRUE(testsupport::WriteAll(Path(u"file"_s), "theirs"));
    ASSERT_TRUE(QDir(folder.path()).mkdir(u"folder"_s));
    ASSERT_TRUE(QFile::link(Path(u"nowhere"_s), Path(u"dangling"_s)));
    for (const QString& taken : {u"file"_s, u"folder"_s, u"dangling"_s}) {
        SCOPED_TRACE(taken.toStdString());
        ASSERT_TRUE(testsupport::WriteAll(Path(u"new"_s), "ours"));
        EXPECT_EQ(RenameNoReplace(Path(u"new"_s), Path(taken)), PlaceOutcome::Taken);
        EXPECT_TRUE(PathIsTaken(Path(taken)));
        EXPECT_EQ(testsupport::ReadAll(Path(u"new"_s)), "ours");
    }
    EXPECT_EQ(testsupport::ReadAll(Path(u"file"_s)), "theirs");
    EXPECT_FALSE(QFileInfo::exists(Path(u"nowhere"_s)));
    EXPECT_FALSE(PathIsTaken(Path(u"free"_s)));
    EXPECT_EQ(RenameNoReplace(Path(u"new"_s), Path(u"free"_s)), PlaceOutcome::Placed);
    EXPECT_EQ(testsupport::ReadAll(Path(u"free"_s)), "ours");
    EXPECT_EQ(RenameNoReplace(Path(u"gone"_s), Path(u"free2"_s)), PlaceOutcome::Failed);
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

// Holds the lock of a file from another process (optionally through a prefix
// such as unshare) until destroyed; false from Start when it could not.
class CForeignLockHolder {
public:
    bool Start(const QString& path, const QStringList& prefix = {}) {
        QStringList arguments = prefix;
        arguments << u"flock"_s << u"-n"_s << u"--no-fork"_s << path << u"-c"_s
                  << u"echo locked; exec sleep 60"_s;
        process_.start(arguments.takeFirst(), arguments);
        return process_.waitForReadyRead(10000) && process_.readAll().startsWith("locked");
    }
    ~CForeignLockHolder() {
        process_.kill();
        process_.waitForFinished(10000);
    }

private:
    QProcess process_;
};

const QString kDigits = u"0123456789abcdef"_s;

TEST_F(SafeFilesTest, TemporaryNamesHaveOneExactFormWithARandomPart) {
    const QString first = TemporaryFileBeside(Path(u"a.jpg"_s), kPartFileMark);
    const QString second = TemporaryFileBeside(Path(QString(240, u'长')), kSaveFileMark);
    EXPECT_EQ(QFileInfo(first).path(), folder.path());
    EXPECT_TRUE(IsTemporaryFileName(QFileInfo(first).fileName())) << first.toStdString();
    EXPECT_TRUE(IsTemporaryFileName(QFileInfo(second).fileName())) << second.toStdString();
    EXPECT_TRUE(QFileInfo(second).fileName().startsWith(kSaveFileMark));
    EXPECT_NE(QFileInfo(first).fileName().sliced(kPartFileMark.size()),
              QFileInfo(second).fileName().sliced(kSaveFileMark.size()));

    const struct {
        QString name;
        bool ours;
    } cases[] = {
        {u".kestrel-part-"_s + kDigits, true},
        {u".kestrel-save-"_s + kDigits, true},
        {u".kestrel-part-"_s + kDigits.first(15), false},   // too short
        {u".kestrel-part-"_s + kDigits + u'0', false},      // too long
        {u".kestrel-part-"_s + kDigits.toUpper(), false},   // not our digits
        {u"a.kestrel-part-"_s + kDigits, false},            // something before the mark
        {u".kestrel-part-"_s + kDigits + u".jpg"_s, false}, // a picture name
        {u"holiday.kestrel-part-x.jpg"_s, false},           // a caption
        {u"thesis.kestrel-save-final.docx"_s, false},       // a user's file
        {u".kestrel-other-"_s + kDigits, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsTemporaryFileName(c.name), c.ours) << c.name.toStdString();
}

TEST_F(SafeFilesTest, CleanUpRemovesOnlyUnlockedTemporariesOfTheExactForm) {
    const QString leftPart = u".kestrel-part-"_s + kDigits;
    const QString leftSave = u".kestrel-save-"_s + QString(kDigits).replace(u'0', u'f');
    const QStringList kept = {
        u"holiday.kestrel-part-x.jpg"_s,     // a caption with the mark
        u"thesis.kestrel-save-final.docx"_s, // a user's file with the mark
        u"1) a.jpg.kestrel-part-12345-x1"_s, // an older form: not ours to judge
        u".kestrel-part-"_s + kDigits.toUpper(), u"4) d.jpg"_s,
    };
    for (const QString& name : kept + QStringList{leftPart, leftSave})
        ASSERT_TRUE(testsupport::WriteAll(Path(name), "x"_ba));
    // A folder and a symlink of the exact form are never ours either.
    ASSERT_TRUE(QDir().mkdir(Path(u".kestrel-part-aaaaaaaaaaaaaaaa"_s)));
    const QString victim = PlantLink(u".kestrel-save-bbbbbbbbbbbbbbbb"_s);

    QFile live; // a download of this process, still being written
    ASSERT_TRUE(OpenTemporaryBeside(live, Path(u"b.jpg"_s), kPartFileMark));
    ASSERT_TRUE(live.write("partial") == 7);

    EXPECT_EQ(RemoveStaleTemporaries(folder.path()), 2);

    QStringList expected = kept;
    expected << u".kestrel-part-aaaaaaaaaaaaaaaa"_s << u".kestrel-save-bbbbbbbbbbbbbbbb"_s
             << QFileInfo(live.fileName()).fileName();
    expected.sort();
    QStringList entries = Entries();
    entries.sort();
    EXPECT_EQ(entries, expected);
    EXPECT_EQ(testsupport::ReadAll(victim), "precious"_ba);

    // The live file is committed whole afterwards.
    ASSERT_TRUE(CommitTemporary(live, Path(u"b.jpg"_s)));
    EXPECT_EQ(testsupport::ReadAll(Path(u"b.jpg"_s)), "partial"_ba);
}

TEST_F(SafeFilesTest, CleanUpLeavesATemporaryLockedByAnotherProcess) {
    const struct {
        const char* what;
        QStringList prefix;
    } writers[] = {
        {"same PID namespace", {}},
        {"another PID namespace",
         {u"unshare"_s, u"--pid"_s, u"--fork"_s, u"--kill-child"_s, u"--map-root-user"_s, u"--"_s}},
    };
    for (const auto& writer : writers) {
        SCOPED_TRACE(writer.what);
        const QString name = TemporaryFileBeside(Path(u"a.jpg"_s), kPartFileMark);
        ASSERT_TRUE(testsupport::WriteAll(name, "partial"_ba));
        {
            CForeignLockHolder holder;
            if (!holder.Start(name, writer.prefix)) {
                QFile::remove(name);
                // Containers often forbid new namespaces; the plain case must run.
                ASSERT_FALSE(writer.prefix.isEmpty()) << "flock could not lock the file";
                std::cout << "[  SKIPPED ] no PID namespace can be made here\n";
                continue;
            }
            EXPECT_EQ(RemoveStaleTemporaries(folder.path()), 0);
            EXPECT_TRUE(QFileInfo::exists(name));
        }
        // Its writer gone, the leftover goes (a namespace's last process may
        // outlive the one we killed for a moment).
        int removed = 0;
        for (int i = 0; i < 200 && removed == 0; ++i) {
            removed = RemoveStaleTemporaries(folder.path());
            if (removed == 0)
                QThread::msleep(25);
        }
        EXPECT_EQ(removed, 1);
        EXPECT_FALSE(QFileInfo::exists(name));
    }
}

} // namespace
