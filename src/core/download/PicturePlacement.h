// Where a downloaded picture ends up. Its temporary file takes the entry's
// name, or, when something took that name after the picture was named
// (another run writing into the same folder at the same moment), the next
// free "(n)" variant; the entry then carries the name the file got. Nothing
// that stands on disk is ever replaced. With the folder's archive, the look
// at the archive, the move and the record are one step that no other run's
// overlaps: a picture another run wrote meanwhile is kept, not written twice.
#pragma once

#include <QString>

class CPictureList;

enum class PlacementResult {
    Placed,     // the file is in the folder under the entry's (new) name
    AlreadyHad, // another run wrote the picture meanwhile: its file is kept, ours removed
    Failed,     // it could not be moved; the temporary file stays where it is
};

// Moves the finished temporary file of picture index into place and records
// it, for account, in the list's archive.
PlacementResult PlacePicture(CPictureList& list, int index, const QString& temporaryPath,
                             const QString& account);

// Before a download: whether the list's archive now records the picture with
// its file there (another run wrote it after the listing); the entry then
// takes that file's name.
bool TakeRecordedFile(CPictureList& list, int index);
