#include "grid/PreviewFetch.h"
#include "util/FolderFiles.h"

#include "grid/ScaleThumbnail.h"
#include "net/FetchURL.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

QString PreviewFilePath(const QString& startupFolder, int albumIndex) {
    return FileInFolder(FileInFolder(startupFolder, u"tmp"),
                        QString(QString::number(albumIndex) + QStringLiteral(".jpg")));
}

ST_PREVIEW LoadPreview(const QString& coverAddress, const QString& file,
                       const std::atomic<bool>* cancel) {
    ST_PREVIEW preview;
    if (coverAddress.isEmpty())
        return preview;
    QImage picture;
    const QUrl cover(coverAddress);
    if (cover.isLocalFile()) {
        // A picture the run wrote: read where it lies, nothing to download.
        if (!picture.load(cover.toLocalFile()))
            return preview;
    } else {
        // Made for every picture, not only the first: the folder may have gone
        // since the list's first preview was fetched.
        QDir().mkpath(QFileInfo(file).absolutePath());

        ST_URLREQUEST request(coverAddress, file);
        request.cancel = cancel;
        // One plain download, as a URL-to-file call makes: no pause after a failure.
        request.retryDelay = 0;
        CURLSource2 source;
        // A failed download may leave an older list's file behind: never show it.
        if (!FetchURL(request, source, 0))
            return preview;
        if (!picture.load(file))
            return preview;
    }
    QImage thumbnail;
    if (!ScaleThumbnail(thumbnail, picture, THUMBNAIL_WIDTH, THUMBNAIL_HEIGHT)) {
        preview.scalingFailed = true;
        return preview;
    }
    // The image list holds 24-bit colour pictures.
    preview.image = thumbnail.convertToFormat(QImage::Format_RGB32);
    return preview;
}
