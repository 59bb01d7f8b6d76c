// What the naming step needs from the controller while an album is listed.
#pragma once

#include "settings/SettingsBlock.h"
#include "sources/AlbumRecord.h"

#include <QString>

class CNamingHost {
public:
    virtual ~CNamingHost() = default;

    // Naming settings of the current source, read anew for every picture.
    virtual SaveSettings CurrentSaveSettings() const = 0;
    virtual ST_PERLISTRECORD AlbumRow(int albumIndex) const = 0;
    virtual int AlbumCount() const = 0;
    virtual int ChosenAlbumCount() const = 0;
    virtual QString ListFolder1() const = 0;

    virtual QString PreviousMarker() const = 0;
    virtual void SetPreviousMarker(const QString& marker) = 0;
    // The listing of the current album ends here (download job state 2,
    // unless a stop was requested, which stays).
    virtual void EndAlbumListing() = 0;
    virtual void SetProgressText(const QString& text) = 0;
    // Whether the album folder's download archive is kept and asked.
    virtual bool KeepsArchive() const { return false; }
};
