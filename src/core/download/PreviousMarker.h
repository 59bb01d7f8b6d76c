// pic.zub: the address of the first picture of an album folder's last completed
// run, so the next run can stop listing where the earlier one began. The file is
// hidden where the platform has such an attribute.
#pragma once

#include <QString>

QString PreviousMarkerPath(const QString& folder);

// Replaces the marker of the folder (ending with a separator) with the address,
// without a line end. False when it could not be written.
bool WritePreviousMarker(const QString& address, const QString& folder);

// The marker becomes the first line of the folder's marker file without its line
// end, or empty when there is no readable file.
void ReadPreviousMarker(QString& marker, const QString& folder);
