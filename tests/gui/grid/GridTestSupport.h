// A grid over an album list of its own, with recorded stand-ins for every
// question it asks, in a temporary start-up folder.
#pragma once

#include "grid/AlbumGrid.h"
#include "grid/MyGridCtrl.h"
#include "sources/AlbumList.h"

#include "QtPrinters.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <utility>

// Builds a CAlbumGrid over a list the test fills itself and answers the grid's prompts from
// members that a test sets beforehand or reads afterwards. MakeGrid has to run before Grid,
// SwitchAndWait or WaitForRefill, because they dereference grid_, which is null until then. The
// prompt lambdas capture the fixture and look up the answer when the question comes, so a test may
// change an answer after the grid exists.
struct ST_TESTALBUM {
    QString name;
    // The default of -1 stands for a count not known yet; the grid shows it as "未知".
    std::int32_t count = -1;
    std::int32_t flags = 0;
    QString cover;
    std::uint32_t rating = 0;
};

class AlbumGridFixture : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(startupDir_.isValid()); }

    QString StartupFolder() const { return startupDir_.path() + u'/'; }

    void AddAlbums(const QList<ST_TESTALBUM>& albums) {
        for (const ST_TESTALBUM& album : albums) {
            ST_PERLISTRECORD record;
            record.albumName = album.name;
            record.pictureCount = album.count;
            record.albumFlags = album.flags;
            record.coverAddress = album.cover;
            record.ratingCount = album.rating;
            albums_.AddAlbum(record);
        }
    }

    // A grid in list mode showing the albums, as the list job leaves it.
    CAlbumGrid& MakeGrid(const QList<ST_TESTALBUM>& albums = {}) {
        // Appends to what albums_ already holds, and the row loop below covers the whole list, so
        // albums added earlier get rows too.
        AddAlbums(albums);
        grid_ = std::make_unique<CAlbumGrid>(albums_, StartupFolder());
        ST_GRIDPROMPTS prompts;
        prompts.askYesNo = [this](const QString& text, const QString& caption) {
            questions_.append({text, caption});
            // With no answerYes_ set, a question counts as answered no.
            return answerYes_ ? answerYes_() : false;
        };
        prompts.showMessage = [this](const QString& text) { messages_.append(text); };
        prompts.chooseExportFile = [this] { return exportFile_; };
        prompts.askFilterKeyword = [this] { return filterAnswer_; };
        grid_->SetPrompts(std::move(prompts));
        grid_->resize(900, 500);
        grid_->SetupAlbumGrid();
        for (int i = 0; i < albums_.Count(); ++i)
            grid_->AddAlbumRow(i);
        return *grid_;
    }

    // Switches the mode and waits for the refill thread's rows.
    void SwitchAndWait(bool thumbnail) {
        // A failed ASSERT returns from this helper only; the calling test goes on.
        ASSERT_TRUE(grid_->SwitchMode(thumbnail));
        ASSERT_TRUE(WaitForRefill());
    }

    bool WaitForRefill() {
        // Polling with qWaitFor keeps the event loop running, so work queued for this thread gets
        // done during the wait of up to 10 seconds.
        return QTest::qWaitFor([this] { return grid_->RefillState() == REFILL_IDLE; }, 10000);
    }

    CMyGridCtrl& Grid() const { return grid_->Grid(); }

    // Column 1 of every data row, top to bottom.
    QStringList ShownNames() const {
        QStringList names;
        for (int row = 0; row < Grid().rowCount(); ++row)
            names.append(Grid().CellText(row, 1));
        return names;
    }

    QTemporaryDir startupDir_;
    CAlbumList albums_;
    // Declared after albums_, so the grid is destroyed before the list it was built over.
    std::unique_ptr<CAlbumGrid> grid_;
    QList<std::pair<QString, QString>> questions_;
    std::function<bool()> answerYes_;
    QStringList messages_;
    QString exportFile_;
    std::optional<QString> filterAnswer_;
};
