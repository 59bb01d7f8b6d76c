// With the English interface the help window shows the English pages, links
// between them stay in English, and the generated feedback page and report
// are English too.
#include "help/HelpPages.h"
#include "help/HelpWindow.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTextBrowser>

#include <gtest/gtest.h>

namespace {

// Checks the help while the English translation is in use; the program's main installs it before
// the first test, so no test here switches the language. Most tests drive a CHelpWindow, opening
// pages by address or emitting its browser's anchorClicked signal as a click would. The anchor
// test opens no window: it reads the pages of both languages straight from the Qt resources and
// compares them. PageText gives an empty string for a page it cannot open, so a caller has to rule
// that out itself.
QString PageText(const QString& qrcAddress) {
    // QUrl::path drops the scheme, so "qrc:/help/en/help.html" becomes ":/help/en/help.html", the
    // form QFile opens.
    QFile file(QStringLiteral(":") + QUrl(qrcAddress).path());
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Collects what the first capture group matched, so the pattern needs one. As a set, the result
// ignores order and repeats: a page that links to help.html twice equals one that links to it
// once.
QSet<QString> Captures(const QString& text, const QString& pattern) {
    QSet<QString> found;
    for (const QRegularExpressionMatch& match : QRegularExpression(pattern).globalMatch(text))
        found.insert(match.captured(1));
    return found;
}

// The order follows the widget tree and not the layout, so callers sort the list or only ask
// whether it contains a text.
QStringList ButtonTexts(const CHelpWindow& help) {
    QStringList texts;
    for (const QPushButton* button : help.findChildren<QPushButton*>())
        texts << button->text();
    return texts;
}

TEST(EnglishHelp, EachPageOpensInEnglish) {
    struct ST_CASE {
        const char* page;
        const char* title;
        const char* sentence;
    };
    // One window serves all the cases, so each Open must also replace the titles left by the page
    // before.
    CHelpWindow help(CurrentHelpFacts(QStringLiteral("/tmp/kestrel-profile")));
    for (const ST_CASE& item : {
             ST_CASE{"help", "User guide", "Kestrel downloads the pictures of Instagram accounts"},
             ST_CASE{"naming", "File naming rules", "Where picture names come from"},
             ST_CASE{"files", "File handling", "Where files and settings are kept"},
             ST_CASE{"errors", "Messages", "Messages and what to do about them"},
             ST_CASE{"consult", "Questions and suggestions", "Frequently asked questions"},
             ST_CASE{"feedback", "Feedback", "Kestrel problem report"},
         }) {
        ASSERT_TRUE(help.Open(HelpAddress(QString::fromUtf8(item.page)))) << item.page;
        const QString title = QString::fromUtf8(item.title);
        EXPECT_EQ(help.Browser()->documentTitle(), title) << item.page;
        EXPECT_EQ(help.windowTitle(), QStringLiteral("Kestrel Help - ") + title);
        EXPECT_TRUE(help.Browser()->toPlainText().contains(QString::fromUtf8(item.sentence)))
            << item.page;
    }
}

TEST(EnglishHelp, LinksBetweenPagesStayInEnglish) {
    CHelpWindow help(CurrentHelpFacts(QStringLiteral("/tmp/kestrel-profile")));
    ASSERT_TRUE(help.Open(HelpAddress(QStringLiteral("help"))));
    EXPECT_EQ(help.Browser()->source(), QUrl(QStringLiteral("qrc:/help/en/help.html")));

    // Each emitted click starts from the page the previous one left open, so these steps depend on
    // their order. The relative link turns into an address of the program's own scheme,
    // "kestrel-help:naming".
    emit help.Browser()->anchorClicked(QUrl(QStringLiteral("naming.html")));
    EXPECT_EQ(help.CurrentAddress(), QStringLiteral("kestrel-help:naming"));
    EXPECT_EQ(help.Browser()->documentTitle(), QStringLiteral("File naming rules"));

    // A page's link to a section of another, and back to the guide from there.
    emit help.Browser()->anchorClicked(QUrl(QStringLiteral("files.html#where")));
    // The section stays part of the current address, while path() on the browser's source leaves
    // the fragment out.
    EXPECT_EQ(help.CurrentAddress(), QStringLiteral("kestrel-help:files#where"));
    EXPECT_EQ(help.Browser()->source().path(), QStringLiteral("/help/en/files.html"));
    emit help.Browser()->anchorClicked(QUrl(QStringLiteral("help.html")));
    EXPECT_EQ(help.Browser()->documentTitle(), QStringLiteral("User guide"));

    // The feedback page's own link leads back to the English guide.
    emit help.Browser()->anchorClicked(QUrl(QStringLiteral("kestrel-help:feedback")));
    EXPECT_EQ(help.Browser()->documentTitle(), QStringLiteral("Feedback"));
    emit help.Browser()->anchorClicked(QUrl(HelpAddress(QStringLiteral("errors"))));
    EXPECT_EQ(help.Browser()->source().path(), QStringLiteral("/help/en/errors.html"));
}

TEST(EnglishHelp, BothLanguagesHaveTheSameAnchorsAndLinks) {
    const QStringList chinese = ShippedHelpPages(EInterfaceLanguage::Chinese);
    const QStringList english = ShippedHelpPages(EInterfaceLanguage::English);
    // The loop pairs the pages by index. With fewer English pages, english.at(i) would run past
    // the end, so a difference has to end the test here.
    ASSERT_EQ(chinese.size(), english.size());
    // Names the program uses as they are: a settings file, and the language
    // menu, which reads the same in both languages.
    const QRegularExpression chineseLeft(
        QStringLiteral("[\\x{4e00}-\\x{9fff}\\x{3000}-\\x{303f}\\x{ff00}-\\x{ffef}]"));
    for (qsizetype i = 0; i < chinese.size(); ++i) {
        // Both lists must name their pages in the same order, or a page would be compared with the
        // translation of another.
        const QString original = PageText(chinese.at(i));
        const QString translated = PageText(english.at(i));
        // An unreadable page comes back empty and would pass the check for leftover Chinese
        // without having been looked at.
        ASSERT_FALSE(translated.isEmpty()) << english.at(i).toStdString();
        const QString anchors = QStringLiteral("name=\"([^\"]*)\"");
        const QString links = QStringLiteral("href=\"([^\"]*)\"");
        // Both ways: neither language has a section or link the other lacks.
        EXPECT_EQ(Captures(translated, anchors), Captures(original, anchors))
            << english.at(i).toStdString();
        EXPECT_EQ(Captures(translated, links), Captures(original, links))
            << english.at(i).toStdString();
        for (const QString& link : Captures(translated, links)) {
            if (link.startsWith(QLatin1Char('#')) ||
                link.startsWith(QStringLiteral("kestrel-help:")))
                continue;
            // A relative link is resolved against its own page: "naming.html" in
            // qrc:/help/en/help.html gives qrc:/help/en/naming.html. The fragment is then cut off,
            // because the list names whole pages, so "files.html#where" is looked up as
            // files.html.
            const QUrl target = QUrl(english.at(i)).resolved(QUrl(link));
            EXPECT_TRUE(english.contains(target.adjusted(QUrl::RemoveFragment).toString()))
                << english.at(i).toStdString() << " -> " << link.toStdString();
        }
        QString rest = translated;
        for (const char* name : {"下载器扩展设置.ini", "界面语言", "中文"})
            rest.remove(QString::fromUtf8(name));
        // The pattern covers Chinese punctuation and full-width forms as well as ideographs, so a
        // single "，" (U+FF0C) left in an English sentence is found too. The permitted names are
        // removed from a copy first.
        const QRegularExpressionMatch left = chineseLeft.match(rest);
        // The message is built only on a failure, when capturedStart is a real position. It shows
        // 40 characters from 20 before the find; for a find at position 5, mid(-15, 40) gives the
        // first 25 characters.
        EXPECT_FALSE(left.hasMatch()) << english.at(i).toStdString() << ": "
                                      << rest.mid(left.capturedStart() - 20, 40).toStdString();
    }
}

TEST(EnglishHelp, TheFeedbackPageAndItsReportAreEnglish) {
    // The window and FeedbackReportText get the same facts, which is what lets the clipboard be
    // compared with the whole report below.
    ST_HELPFACTS facts = CurrentHelpFacts(QStringLiteral("/tmp/kestrel-profile"));
    CHelpWindow help(facts);
    EXPECT_EQ(help.windowTitle(), QStringLiteral("Kestrel Help"));
    ASSERT_TRUE(help.Open(HelpAddress(QStringLiteral("feedback"))));
    const QString page = help.Browser()->toPlainText();
    for (const char* text : {"Settings folder", "To report a problem, click the “Copy report”",
                             "Messages and what to do about them", "← User guide"})
        EXPECT_TRUE(page.contains(QString::fromUtf8(text))) << text;
    EXPECT_TRUE(facts.platform.contains(QStringLiteral(", kernel ")))
        << facts.platform.toStdString();

    // Before any service check, the report says so and where to run one.
    const QString report = FeedbackReportText(facts);
    EXPECT_TRUE(report.startsWith(QStringLiteral("Kestrel problem report\n")));
    EXPECT_TRUE(report.contains(
        QStringLiteral("Instagram connection check: not run yet (menu “<Tools>” → “Check "
                       "Instagram connection”)\nWhat I did:\n")))
        << report.toStdString();

    // Taken before the click below, after which one of the buttons reads "Copied". Sorting makes
    // the comparison independent of the order in the widget tree, and it fails on an extra button
    // as well as a missing one.
    QStringList buttons = ButtonTexts(help);
    buttons.sort();
    EXPECT_EQ(buttons, (QStringList{QStringLiteral("Back"), QStringLiteral("Close"),
                                    QStringLiteral("Contents"), QStringLiteral("Copy report")}));
    // Found by object name, since the click changes button texts.
    help.findChild<QPushButton*>(QStringLiteral("copyReport"))->click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), report);
    EXPECT_TRUE(ButtonTexts(help).contains(QStringLiteral("Copied")));
}

} // namespace
