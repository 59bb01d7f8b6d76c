// The history combo: the type-ahead list and the drop-down list.
#include "window/ComboBox2.h"
#include "QtPrinters.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QCoreApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Drives a shown history combo through its line edit and its two lists. SetUp stores four items
// before each test, and Type clears the edit and then sends the text key by key, so the combo sees
// real typing. The tests read the filtered items, the completer's popup or the drop-down list, and
// check what ends up in the box and whether HistoryPicked was sent.
class ComboBox2Test : public ::testing::Test {
protected:
    void SetUp() override {
        // The two web addresses differ in letter case, and the last item has a tail that the
        // type-ahead list leaves out but the drop-down list shows.
        for (const char* item : {"http://www.Instagram.com/Alice", "/home/a/Pictures/",
                                 "http://www.instagram.com/bob", "/srv/keepzub?!oxffhidden tail"})
            combo.AddItem(QString::fromUtf8(item));
        combo.show();
    }
    void Type(const QString& text) {
        combo.lineEdit()->clear();
        QTest::keyClicks(combo.lineEdit(), text);
    }

    CComboBox2 combo;
};

TEST_F(ComboBox2Test, TypingShowsTheStoredItemsThatContainTheText) {
    // ALI finds Alice, so the search ignores letter case.
    Type(QStringLiteral("ALI"));
    EXPECT_EQ(combo.FilteredItems(), QStringList{QStringLiteral("http://www.Instagram.com/Alice")});
    EXPECT_TRUE(combo.IsFilterListShown());
    EXPECT_EQ(combo.currentText(), QStringLiteral("ALI")); // the typing stays as typed

    Type(QStringLiteral("instagram"));
    // Sorted as the box sorts, whatever the letter case.
    EXPECT_EQ(combo.FilteredItems(), (QStringList{QStringLiteral("http://www.Instagram.com/Alice"),
                                                  QStringLiteral("http://www.instagram.com/bob")}));

    Type(QStringLiteral("keep"));
    EXPECT_EQ(combo.FilteredItems(), QStringList{QStringLiteral("/srv/keep")});

    Type(QStringLiteral("nothing like it"));
    EXPECT_TRUE(combo.FilteredItems().isEmpty());
    EXPECT_FALSE(combo.IsFilterListShown());
}

TEST_F(ComboBox2Test, PickingATypeAheadEntryPutsItIntoTheBox) {
    QSignalSpy picked(&combo, &CComboBox2::HistoryPicked);
    Type(QStringLiteral("pict"));
    QAbstractItemView* popup = combo.lineEdit()->completer()->popup();
    ASSERT_TRUE(popup->isVisible());
    // Return takes an entry only once it is current; the next test presses Return without this
    // step and the typed text stays.
    popup->setCurrentIndex(popup->model()->index(0, 0));
    QTest::keyClick(popup, Qt::Key_Return);
    EXPECT_EQ(combo.currentText(), QStringLiteral("/home/a/Pictures/"));
    ASSERT_EQ(picked.count(), 1);
    EXPECT_EQ(picked.at(0).at(0).toString(), QStringLiteral("/home/a/Pictures/"));
}

TEST_F(ComboBox2Test, EnterKeepsTheTypedTextUntilAnEntryIsChosen) {
    QSignalSpy picked(&combo, &CComboBox2::HistoryPicked);
    Type(QStringLiteral("http://www.instagram.com/b")); // the start of a stored item
    // Lets pending events run, so an entry selected with a delay would already be current when
    // Return is pressed.
    QCoreApplication::processEvents();
    QAbstractItemView* popup = combo.lineEdit()->completer()->popup();
    ASSERT_TRUE(popup->isVisible());
    QTest::keyClick(popup, Qt::Key_Return);
    EXPECT_EQ(combo.currentText(), QStringLiteral("http://www.instagram.com/b"));
    EXPECT_EQ(picked.count(), 0);
}

TEST_F(ComboBox2Test, TheDropDownListShowsEveryStoredItemSortedInItsOwnCase) {
    combo.SetEditText(QStringLiteral("typed"));
    combo.showPopup();
    QStringList shown;
    for (int i = 0; i < combo.count(); ++i)
        shown << combo.itemText(i);
    combo.hidePopup();
    EXPECT_EQ(shown, (QStringList{QStringLiteral("/home/a/Pictures/"),
                                  QStringLiteral("/srv/keepzub?!oxffhidden tail"),
                                  QStringLiteral("http://www.Instagram.com/Alice"),
                                  QStringLiteral("http://www.instagram.com/bob")}));
    // Opening and closing the list without a choice leaves the edit text alone.
    EXPECT_EQ(combo.currentText(), QStringLiteral("typed"));
    // Items added later show the next time the list opens.
    combo.AddItem(QStringLiteral("/a/"));
    combo.showPopup();
    // The new item sorts before /home/a/Pictures/, so it comes first although it was added last.
    EXPECT_EQ(combo.itemText(0), QStringLiteral("/a/"));
    combo.hidePopup();
}

} // namespace
