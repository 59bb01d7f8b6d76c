// How the window starts from its desktop entry ("kestrel %u"): the address
// dropped on the launcher, and the message when no settings folder can be used.
#include "app/AppOptions.h"
#include "app/StartupFolderChoice.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace {

TEST(WindowLauncher, AnAddressDroppedOnTheLauncherIsPrefilled) {
    // One command line without the program name, and what must be read from it. The flag tells
    // whether an error text is expected, not which one.
    struct Case {
        const char* what;
        QStringList arguments;
        QString address;
        QString profile;
        bool error;
    };
    const QString url = QStringLiteral("https://www.instagram.com/someone/");
    // An address counts the same with or without --address, and an option's value is not mistaken
    // for one: in the profile row "/p" goes to the profile and the link to the address. With two
    // addresses the first is kept and an error is reported as well.
    const Case cases[] = {
        {"menu start: %u expands to nothing", {}, QString(), QString(), false},
        {"dropped address", {url}, url, QString(), false},
        {"with a profile",
         {QStringLiteral("--profile"), QStringLiteral("/p"), url},
         url,
         QStringLiteral("/p"),
         false},
        {"the option form", {QStringLiteral("--address"), url}, url, QString(), false},
        {"two addresses", {url, url}, url, QString(), true},
        {"unknown option", {QStringLiteral("--bogus")}, QString(), QString(), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The program name is put in front because the parser takes the whole argument list, as
        // QCoreApplication::arguments() gives it.
        const ST_APPOPTIONS options =
            ParseAppOptions(QStringList{QStringLiteral("kestrel")} + c.arguments);
        // Address and profile are compared in the error rows too, so what was read before the
        // error is part of the expectation.
        EXPECT_EQ(options.address, c.address);
        EXPECT_EQ(options.profile, c.profile);
        EXPECT_EQ(!options.error.isEmpty(), c.error) << options.error.toStdString();
    }
    // Needs no address or profile beside it.
    EXPECT_TRUE(ParseAppOptions({QStringLiteral("kestrel"), QStringLiteral("--version")}).version);
}

TEST(WindowStartupFolder, NoUsableFolderIsToldInPlainChinese) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    ASSERT_TRUE(testsupport::WriteAll(root.filePath(QStringLiteral("plain-file")), "x"));
    QStringList shown;
    // Neither place can serve: the program folder has no settings file in it, and the data home
    // would have to be created below a plain file.
    const QString folder = ChooseWindowStartupFolder(
        ST_PROFILEPLACES{QString(), root.path(), root.filePath(QStringLiteral("plain-file/data"))},
        [&shown](const QString& text) { shown.append(text); });
    EXPECT_TRUE(folder.isEmpty());
    // Exactly one message, so the user is not told twice; the checks below also rely on the list
    // not being empty.
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown.first().startsWith(QStringLiteral("无法创建设置文件夹")))
        << shown.first().toStdString();
    EXPECT_TRUE(shown.first().contains(QStringLiteral("--profile")));

    shown.clear();
    // Once the data home can be created, the per-user folder comes back and the callback stays
    // silent.
    EXPECT_EQ(ChooseWindowStartupFolder(
                  ST_PROFILEPLACES{QString(), root.path(), root.filePath(QStringLiteral("data"))},
                  [&shown](const QString& text) { shown.append(text); }),
              root.filePath(QStringLiteral("data/Kestrel")));
    EXPECT_TRUE(shown.isEmpty());
}

} // namespace
