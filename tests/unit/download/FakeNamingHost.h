// A controller stand-in for the naming step: settings, album rows and the
// previous-run marker are plain fields; what the step reports is recorded.
#pragma once

#include "download/NamingHost.h"

#include <QList>
#include <QStringList>

// Getters read the fields at each call, so a test may change settings or rows between two pictures
// and the next one sees the change.
class CFakeNamingHost : public CNamingHost {
public:
    // Starts with one row, which makes album index 0 valid in every test without further setup.
    CFakeNamingHost() {
        ST_PERLISTRECORD row;
        row.albumName = QStringLiteral("album");
        row.listPosition = 0;
        rows.append(row);
    }

    SaveSettings CurrentSaveSettings() const override { return settings; }
    // The index must lie within rows, as at() does not accept another.
    ST_PERLISTRECORD AlbumRow(int albumIndex) const override { return rows.at(albumIndex); }
    int AlbumCount() const override { return static_cast<int>(rows.size()); }
    int ChosenAlbumCount() const override { return chosenAlbums; }
    QString ListFolder1() const override { return listFolder1; }
    QString PreviousMarker() const override { return marker; }
    void SetPreviousMarker(const QString& value) override { marker = value; }
    // Counts the calls instead of ending anything, so a test can tell one end from several.
    void EndAlbumListing() override { ++listingEnds; }
    void SetProgressText(const QString& text) override { progressTexts.append(text); }

    SaveSettings settings{};
    QList<ST_PERLISTRECORD> rows;
    int chosenAlbums = 1;
    QString listFolder1;
    QString marker;
    int listingEnds = 0;
    QStringList progressTexts;
};
