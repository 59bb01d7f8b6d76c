// The settings-folder rule shared by both programs, as a table of places.
#include "settings/StartupFolders.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

// Which of the three places must be chosen, or that none may be.
enum class Expect { Option, Program, PerUser, Refused };

// One row of the table: what exists on disk before the call, and the place the rule must pick from
// it.
struct ProfileCase {
    const char* name;
    bool option;             // --profile names the "option" folder
    bool optionExists;       // ... which exists
    const char* programFile; // a file in the program's folder, or nullptr
    bool dataHomeBlocked;    // the data home lies below a plain file
    Expect expect;
    const char* message; // part of the message when refused
};

// GoogleTest finds this by argument-dependent lookup. Without it a failing row would be shown as
// the raw bytes of the struct, pointers included.
void PrintTo(const ProfileCase& c, std::ostream* os) {
    *os << c.name;
}

// The order is option, then program folder if it holds a settings file, then per-user folder. Rows
// give a lower place a chance to win wrongly: OptionWins also has a soft.dat beside the program,
// and PortableCopyNeedsNoDataHome has a data home that could not be used. A missing option folder
// is refused and does not fall through to the next place.
const ProfileCase PROFILE_CASES[] = {
    {"OptionWins", true, true, "soft.dat", false, Expect::Option, nullptr},
    {"OptionThatDoesNotExist", true, false, nullptr, false, Expect::Refused, "设置文件夹不存在"},
    {"PortableWithSettingsFile", false, false, "soft.dat", false, Expect::Program, nullptr},
    {"PortableWithIniFile", false, false, "下载器扩展设置.ini", false, Expect::Program, nullptr},
    {"OtherFilesAreNoPortableCopy", false, false, "soft.dat.bak", false, Expect::PerUser, nullptr},
    {"PerUserFolderCreated", false, false, nullptr, false, Expect::PerUser, nullptr},
    {"PerUserFolderThatCannotBeCreated", false, false, nullptr, true, Expect::Refused,
     "无法创建设置文件夹"},
    {"PortableCopyNeedsNoDataHome", false, false, "soft.dat", true, Expect::Program, nullptr},
};

// The root is a member, so each row starts with an empty folder and sees nothing of the rows
// before it.
class ProfileFolderRule : public ::testing::TestWithParam<ProfileCase> {
protected:
    QString Path(const char* name) const { return root.filePath(QString::fromUtf8(name)); }
    QTemporaryDir root;
};

TEST_P(ProfileFolderRule, ChoosesInOrder) {
    const ProfileCase& c = GetParam();
    ASSERT_TRUE(root.isValid());
    ASSERT_TRUE(QDir().mkpath(Path("program")));
    if (c.programFile) {
        // The content is no real settings data: the row depends on the file's name and presence.
        // "soft.dat.bak" therefore must not count.
        ASSERT_TRUE(
            testsupport::WriteAll(Path("program") + u'/' + QString::fromUtf8(c.programFile), "x"));
    }
    if (c.optionExists) {
        ASSERT_TRUE(QDir().mkpath(Path("option")));
    }
    QString dataHome = Path("data");
    if (c.dataHomeBlocked) {
        ASSERT_TRUE(testsupport::WriteAll(Path("plain-file"), "x"));
        // The path runs through a plain file, so creating the folder fails even for root.
        dataHome = Path("plain-file") + QStringLiteral("/data");
    }

    // An empty option stands for a command line without --profile.
    const ST_PROFILEFOLDER chosen = ChooseProfileFolder(
        ST_PROFILEPLACES{c.option ? Path("option") : QString(), Path("program"), dataHome});

    switch (c.expect) {
    case Expect::Option:
        EXPECT_EQ(chosen.folder, Path("option"));
        break;
    case Expect::Program:
        EXPECT_EQ(chosen.folder, Path("program"));
        break;
    case Expect::PerUser:
        EXPECT_EQ(chosen.folder, Path("data/Kestrel"));
        // For this place the call must also have made the folder, which did not exist before.
        EXPECT_TRUE(QFileInfo(Path("data/Kestrel")).isDir());
        break;
    case Expect::Refused:
        EXPECT_TRUE(chosen.folder.isEmpty()) << chosen.folder.toStdString();
        // The message is read in this case only, so rows that expect a folder can leave it null.
        EXPECT_TRUE(chosen.error.contains(QString::fromUtf8(c.message)))
            << chosen.error.toStdString();
        break;
    }
    if (c.expect != Expect::Refused) {
        EXPECT_TRUE(chosen.error.isEmpty()) << chosen.error.toStdString();
    }
    // Only the per-user case creates anything.
    EXPECT_EQ(QFileInfo::exists(Path("data")), c.expect == Expect::PerUser);
}

// The row's name becomes the end of the test's name, as in
// Places/ProfileFolderRule.ChoosesInOrder/OptionWins. GoogleTest wants such names unique and made
// of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Places, ProfileFolderRule, ::testing::ValuesIn(PROFILE_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

// A per-user folder that exists already but cannot be written to is refused, not just one that
// cannot be created.
TEST(ProfileFolderRule, ReadOnlyPerUserFolderIsRefused) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString folder = root.filePath(QStringLiteral("data/Kestrel"));
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
    // Root may write in spite of the permission bits, so the refusal could not occur. The bits are
    // put back before the skip leaves the test.
    if (QFileInfo(folder).isWritable()) {
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        GTEST_SKIP() << "permissions do not bind this user (root)";
    }
    // Option and program folder are empty, which leaves the per-user folder as the only candidate.
    const ST_PROFILEFOLDER chosen = ChooseProfileFolder(
        ST_PROFILEPLACES{QString(), QString(), root.filePath(QStringLiteral("data"))});
    // Put back before the checks, so the temporary folder is ordinary again for its clean-up
    // whatever they find.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_TRUE(chosen.folder.isEmpty());
    EXPECT_EQ(chosen.error, QStringLiteral("设置文件夹 %1 不可写入").arg(folder));
}

TEST(ProfileFolderRule, RelativeOptionBecomesAbsolute) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    // The current folder belongs to the whole process, so it is restored right after the call,
    // before the result is checked.
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(root.path()));
    ASSERT_TRUE(QDir().mkpath(QStringLiteral("rel")));
    const ST_PROFILEFOLDER chosen =
        ChooseProfileFolder(ST_PROFILEPLACES{QStringLiteral("rel/"), QString(), QString()});
    QDir::setCurrent(before);
    // The canonical path is needed because the system reports the current folder with symbolic
    // links resolved, which the temporary folder's own path may contain. The slash at the end of
    // "rel/" must be gone.
    EXPECT_EQ(chosen.folder, QDir(root.path()).canonicalPath() + QStringLiteral("/rel"));
}

TEST(InitialSavePath, ThePerUserFolderIsNoPlaceForPictures) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QByteArray before = qgetenv("XDG_DATA_HOME");
    // The places are taken from the process environment here, so the variable has to hold until
    // both save paths have been worked out.
    qputenv("XDG_DATA_HOME", QFile::encodeName(root.filePath(QStringLiteral("data"))));
    const ST_PROFILEFOLDER perUser = ChooseProfileFolder(ProcessProfilePlaces(QString()));
    const QString documents = root.filePath(QStringLiteral("documents"));
    const QString saveFolder =
        ChooseInitialSavePath(StartupFolderFrom(perUser.folder), documents, QString());
    const QString ordinary = root.filePath(QStringLiteral("ordinary"));
    const QString ordinarySave =
        ChooseInitialSavePath(StartupFolderFrom(ordinary), documents, QString());
    qputenv("XDG_DATA_HOME", before);

    EXPECT_EQ(perUser.folder, root.filePath(QStringLiteral("data/Kestrel")));
    // The per-user folder is for settings, so the pictures go to a subfolder of the documents
    // folder. Any other start-up folder is itself the save folder; both results end with a slash.
    EXPECT_EQ(saveFolder, documents + QStringLiteral("/Merlinbox/"));
    EXPECT_EQ(ordinarySave, ordinary + u'/');
}

} // namespace
