// Where a downloaded picture ends up. Its temporary file takes the entry's
// name, or, when something took that name after the picture was named
// (another run writing into the same folder at the same moment), the next
// free "(n)" variant; the entry then carries the name the file got. Nothing
// that stands on disk is ever replaced.
#pragma once

#include <QString>

class CPictureList;

// Moves the finished temporary file of picture index into place; false when
// it could not be moved (it then stays where it is).
bool PlacePicture(CPictureList& list, int index, const QString& temporaryPath);
