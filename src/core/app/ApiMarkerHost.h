// The naming step's view of the controller while the web API lists an album.
// The API hands out picture addresses signed for a limited time, so the same
// picture has another address on every run; the previous-run marker is taken
// to match a picture whose file on the photo host is the marker's.
#pragma once

#include "download/NamingHost.h"

#include <QString>

class CApiMarkerHost final : public CNamingHost {
public:
    explicit CApiMarkerHost(CNamingHost& controller) : controller_(controller) {}

    // The address the naming step is about to take.
    void SetCurrentAddress(const QString& address) { current_ = address; }

    SaveSettings CurrentSaveSettings() const override { return controller_.CurrentSaveSettings(); }
    ST_PERLISTRECORD AlbumRow(int albumIndex) const override {
        return controller_.AlbumRow(albumIndex);
    }
    int AlbumCount() const override { return controller_.AlbumCount(); }
    int ChosenAlbumCount() const override { return controller_.ChosenAlbumCount(); }
    QString ListFolder1() const override { return controller_.ListFolder1(); }
    // The current address itself when it names the marker's picture.
    QString PreviousMarker() const override;
    void SetPreviousMarker(const QString& marker) override {
        controller_.SetPreviousMarker(marker);
    }
    void EndAlbumListing() override { controller_.EndAlbumListing(); }
    void SetProgressText(const QString& text) override { controller_.SetProgressText(text); }
    bool KeepsArchive() const override { return controller_.KeepsArchive(); }

private:
    CNamingHost& controller_;
    QString current_;
};

// Whether two picture addresses name the same file on the photo host: the
// same last path segment, whatever host and query (signature, expiry) they carry.
bool IsSamePhotoFile(const QString& address, const QString& other);
