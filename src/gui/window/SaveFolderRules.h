// How a path becomes the save folder.
#pragma once

#include "util/FolderFiles.h"

#include <QString>

// The save folder for a path dropped on the window: an item that looks like a
// file (a "." after the last separator) gives the folder that contains it.
// A folder whose name holds a dot counts as a file, as it always has.
QString DroppedSaveFolder(const QString& droppedPath);
