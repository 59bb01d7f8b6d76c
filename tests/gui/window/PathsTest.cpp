// The save folder: dropped files and folders, the folder browser and the
// open button.
#include "WindowFixture.h"

#include "window/ControlIds.h"
#include "window/SaveFolderRules.h"

#include "settings/SettingsStore.h"

#include <QDir>
#include <QDropEvent>
#include <QMimeData>
#include <QPushButton>
#include <QUrl>

namespace windowtest {
namespace {

// Feeds the window save folders by drop, by the folder browser and by the edit box, then compares
// what each place holds: the combo box, the controller and the history in the settings. Drops are
// made of synthetic drag events sent straight to the window, so their effect can be checked as
// soon as Drop returns. The fixture supplies the browser's answer and records the folders that are
// opened, so no real dialog takes part. The window has to be started before any of this.
class WindowPathsTest : public WindowTest {
protected:
    void Drop(const QString& path) {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(path)});
        // A drop follows an accepted enter event, as in a real drag. sendEvent delivers at once
        // and does not take ownership, so the events and their data can live on the stack.
        QDragEnterEvent enter(QPoint(20, 200), Qt::CopyAction, &data, Qt::LeftButton,
                              Qt::NoModifier);
        QCoreApplication::sendEvent(window.get(), &enter);
        ASSERT_TRUE(enter.isAccepted());
        QDropEvent drop(QPointF(20, 200), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window.get(), &drop);
    }
    QStringList SavePathHistory() const {
        return HistoryItems(window->Controller().Settings(), HISTORY_SAVE_PATH);
    }
};

TEST_F(WindowPathsTest, ADroppedItemSetsTheSaveFolderAndItsHistory) {
    StartReadyWindow();
    // The order matters: the first three items lead to the same folder, which shows that repeats
    // are not added again, and the fourth brings a new one.
    struct {
        QString dropped;
        QString folder;
    } const cases[] = {
        {QStringLiteral("/data/pics/a.jpg"), QStringLiteral("/data/pics/")},
        {QStringLiteral("/data/pics/trip.2014"),
         QStringLiteral("/data/pics/")}, // looks like a file
        {QStringLiteral("/data/pics"), QStringLiteral("/data/pics/")},
        {QStringLiteral("/data/raw"), QStringLiteral("/data/raw/")},
    };
    for (const auto& item : cases) {
        Drop(item.dropped);
        EXPECT_EQ(window->SavePathCombo()->currentText(), item.folder)
            << item.dropped.toStdString();
        EXPECT_EQ(window->Controller().SavePathText(), item.folder);
    }
    // Each folder once, newest first.
    EXPECT_EQ(SavePathHistory(),
              (QStringList{QStringLiteral("/data/raw/"), QStringLiteral("/data/pics/")}));
    // The combo box holds the same two folders in the order they were added, the reverse of the
    // history in the settings.
    EXPECT_EQ(window->SavePathCombo()->StoredItems(),
              (QStringList{QStringLiteral("/data/pics/"), QStringLiteral("/data/raw/")}));
}

// Only a dot in the last name counts, even a leading one: "/x/.config" is cut to "/x/". In
// "/x.d/pics" the dot belongs to a parent folder, so the whole path is kept and gets a separator.
// A path that already ends in one does not get a second.
TEST(SaveFolderRulesTest, CutsAfterTheLastSeparatorOnlyForFileLikeNames) {
    EXPECT_EQ(DroppedSaveFolder(QStringLiteral("/a.jpg")), QStringLiteral("/"));
    EXPECT_EQ(DroppedSaveFolder(QStringLiteral("/x/.config")), QStringLiteral("/x/"));
    EXPECT_EQ(DroppedSaveFolder(QStringLiteral("/x.d/pics")), QStringLiteral("/x.d/pics/"));
    EXPECT_EQ(DroppedSaveFolder(QStringLiteral("/x/pics/")), QStringLiteral("/x/pics/"));
}

TEST_F(WindowPathsTest, TheChosenFolderJoinsTheHistoryOnce) {
    StartReadyWindow();
    // Given without a final separator; the window has to add it, as the texts below show.
    recorded.folderToChoose = QStringLiteral("/srv/kestrel");
    auto* choose = window->ControlAs<QPushButton>(IDC_CHOOSE_FOLDER);
    choose->click();
    // The second click picks the same folder again and must not add a second entry to either list.
    choose->click();
    EXPECT_EQ(window->SavePathCombo()->currentText(), QStringLiteral("/srv/kestrel/"));
    EXPECT_EQ(SavePathHistory(), QStringList{QStringLiteral("/srv/kestrel/")});
    EXPECT_EQ(window->SavePathCombo()->StoredItems(), QStringList{QStringLiteral("/srv/kestrel/")});

    recorded.folderToChoose.clear(); // cancelled: nothing changes
    choose->click();
    EXPECT_EQ(window->SavePathCombo()->currentText(), QStringLiteral("/srv/kestrel/"));
}

TEST_F(WindowPathsTest, OpenShowsTheSaveFolderWhenNoDownloadRuns) {
    StartReadyWindow();
    window->SavePathCombo()->SetEditText(QStringLiteral("/srv/shown/"));
    window->ControlAs<QPushButton>(IDC_OPEN_FOLDER)->click();
    // With an empty path the second click must open nothing, so the record still holds just the
    // one folder from the first click.
    window->SavePathCombo()->SetEditText(QString());
    window->ControlAs<QPushButton>(IDC_OPEN_FOLDER)->click();
    EXPECT_EQ(recorded.folders, QStringList{QStringLiteral("/srv/shown/")});
}

} // namespace
} // namespace windowtest
