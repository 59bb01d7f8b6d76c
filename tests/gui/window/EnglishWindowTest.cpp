// The main window with the English interface installed: its controls, menus,
// right-click menu and message boxes speak English.
#include "WindowFixture.h"

#include "window/ControlIds.h"
#include "window/MainMenu.h"
#include "window/MenuCommands.h"

#include "MessageBoxes.h"

#include "app/InterfaceTranslation.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>

namespace windowtest {
namespace {

using namespace Qt::StringLiterals;

using EnglishWindowTest = WindowTest;

// Starts the main window through the shared fixture and compares what it shows with exact English
// strings. Nothing here installs the translation: it must be in use before the tests start, and
// the first test asserts that. TextsOf keeps the order of the actions, and one without a text
// gives an empty string, so a separator keeps its place in the list.
QStringList TextsOf(const QList<QAction*>& actions) {
    QStringList texts;
    for (const QAction* action : actions)
        texts << action->text();
    return texts;
}

TEST_F(EnglishWindowTest, ControlsAndMenusAreEnglish) {
    // Ends the test at once if the translation is not in use, instead of reporting a mismatch for
    // each control.
    ASSERT_EQ(InterfaceLanguageInUse(), EInterfaceLanguage::English);
    StartReadyWindow();
    const struct {
        int id;
        const char* text;
    } controls[] = {
        {IDC_GET_LIST, "Get albums"},     {IDC_DOWNLOAD, "Download"},
        {IDC_CHOOSE_FOLDER, "Browse"},    {IDC_OPEN_FOLDER, "Open"},
        {IDC_ALBUM_GROUP, "Albums"},      {IDC_SELECT_ALL, "All"},
        {IDC_THUMBNAIL_MODE, "Previews"}, {IDC_FIND_LINK, "Find"},
        {IDC_FILTER_LINK, "Filter"},      {IDC_EXPORT_LINK, "Export"},
        {IDC_UPDATE_LINK, "Update"},      {IDC_MAKER_LINK, "Questions and suggestions"},
    };
    // EXPECT lets the loop go on after a mismatch, so one run reports each wrong control by its
    // id.
    for (const auto& control : controls)
        EXPECT_EQ(Text(control.id), QString::fromUtf8(control.text)) << control.id;
    EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("label"))->text(), u"Save to:"_s);
    EXPECT_EQ(window->windowTitle(), u"Kestrel Bulk Picture Downloader"_s);

    QStringList titles = TextsOf(window->Menu()->actions());
    // The spacer stands between "<&Tools>" at index 3 and "<&Help>" at index 5. A menu added
    // before it would shift this index.
    titles.removeAt(4); // the blank spacer
    EXPECT_EQ(titles, (QStringList{u"<&Login>"_s, u"<&Settings>"_s, u"<&Import/Export>"_s,
                                   u"<&Tools>"_s, u"<&Help>"_s}));
    EXPECT_EQ(window->Menu()->Action(ID_DOWN_SETTINGS)->text(), u"Download settings"_s);
    EXPECT_EQ(window->Menu()->Action(ID_CHECK_SERVICE)->text(), u"Check Instagram connection"_s);

    QMenu gridMenu;
    // The menu is filled but not shown, so no open popup holds up the test. The empty QString in
    // the expected list is the separator before "About".
    window->FillGridMenu(gridMenu, QPoint());
    EXPECT_EQ(TextsOf(gridMenu.actions()),
              (QStringList{u"Download selected albums"_s, u"Open album folder"_s,
                           u"Copy album address"_s, QString(), u"About"_s}));
}

TEST_F(EnglishWindowTest, MessageBoxButtonsAreEnglish) {
    EXPECT_EQ(ButtonTexts(*MakeMessageBox(nullptr, u"text"_s)), QStringList{u"OK"_s});
    EXPECT_EQ(ButtonTexts(*MakeQuestionBox(nullptr, u"text"_s)), (QStringList{u"Yes"_s, u"No"_s}));
}

} // namespace
} // namespace windowtest
