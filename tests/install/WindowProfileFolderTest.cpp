// The window tells the user in a message when no settings folder can be used.
#include "app/StartupFolderChoice.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace {

TEST(WindowStartupFolder, NoUsableFolderIsToldInPlainChinese) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    ASSERT_TRUE(testsupport::WriteAll(root.filePath(QStringLiteral("plain-file")), "x"));
    QStringList shown;
    // The program folder holds only "plain-file", so it is no portable copy, and the data home
    // lies below that file: no place is left. The callback collects the text where the program
    // would show a box.
    const QString folder = ChooseWindowStartupFolder(
        ST_PROFILEPLACES{QString(), root.path(), root.filePath(QStringLiteral("plain-file/data"))},
        [&shown](const QString& text) { shown.append(text); });
    EXPECT_TRUE(folder.isEmpty());
    // Stops the test here if nothing was shown, since first() needs a non-empty list.
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown.first().startsWith(QStringLiteral("无法创建设置文件夹")))
        << shown.first().toStdString();
    EXPECT_TRUE(shown.first().contains(QStringLiteral("--profile")));

    shown.clear();
    // The same places with a usable data home: the folder is returned and the user is told
    // nothing.
    EXPECT_EQ(ChooseWindowStartupFolder(
                  ST_PROFILEPLACES{QString(), root.path(), root.filePath(QStringLiteral("data"))},
                  [&shown](const QString& text) { shown.append(text); }),
              root.filePath(QStringLiteral("data/Kestrel")));
    EXPECT_TRUE(shown.isEmpty());
}

} // namespace
