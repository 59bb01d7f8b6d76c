// The naming step: every listed picture gets its file name from the user's
// rules, the album folder is set up at the album's first picture, and the
// picture joins the list unless an earlier run already began with it.
#pragma once

#include "settings/SettingsBlock.h"
#include "sources/AlbumRecord.h"
#include "sources/PictureFacts.h"

#include <QString>

class CNamingHost;
class CPictureList;

// Names one listed picture of the album at albumIndex and appends it to the
// list. Called once per picture, in listing order, on the thread that lists.
// "已获取到12张图片信息": the listing's count, shown while an album is listed.
QString ListingProgressText(int count);
bool IsListingProgressText(const QString& text);

// facts: what the listing knows of the picture; they decide whether the
// folder's archive already has it and where "skip downloaded" stops.
void AddPicture(CNamingHost& host, CPictureList& list, const QString& address,
                const QString& description, const QString& extraHeaders, int albumIndex,
                const ST_PICTUREFACTS& facts = {});

// The folder that the album's pictures go into below saveFolder (which ends
// with a separator), by the folder rules: saveFolder itself without a name.
QString AlbumFolderFor(const QString& saveFolder, const SaveSettings& settings,
                       const ST_PERLISTRECORD& row);

// The first of base(1)+extension, base(2)+extension, ... that no entry of the
// list, earlier album of the run or file on disk has taken.
QString NextFreeName(const CPictureList& list, const QString& base, const QString& extension);

// Whether folder leaves room for a picture name within the path limit; an
// album whose folder does not is refused before it is listed.
bool PictureNamesFitIn(const QString& folder);
