// Preview pictures of the thumbnail layout: the album's cover picture
// downloaded into the start-up folder's tmp folder and stretched to the
// thumbnail size. Runs on a worker thread, never on the window thread.
#pragma once

#include <QImage>
#include <QString>

#include <atomic>

inline constexpr int THUMBNAIL_WIDTH = 113;
inline constexpr int THUMBNAIL_HEIGHT = 120;

struct ST_PREVIEW {
    QImage image;               // THUMBNAIL_WIDTH x THUMBNAIL_HEIGHT; null when there is none
    bool scalingFailed = false; // the picture arrived but no thumbnail could be made of it
};

// "<startup folder>tmp<sep><albumIndex>.jpg"
QString PreviewFilePath(const QString& startupFolder, int albumIndex);

// Downloads the cover picture into file and makes the thumbnail of it. An
// empty address, a failed download or a file that is no picture give no image.
// A set cancel flag ends a running download at once.
ST_PREVIEW LoadPreview(const QString& coverAddress, const QString& file,
                       const std::atomic<bool>* cancel);
