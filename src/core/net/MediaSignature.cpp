/*
 * Tells pictures, videos and text apart by leading bytes or by the Content-Type value. The
 * signature functions build on At, and MediaKindOfSignature combines the video test with the
 * general one.
 */
#include "net/MediaSignature.h"

#include <QByteArray>

namespace {
bool At(QByteArrayView head, qsizetype offset, QByteArrayView bytes) {
    // The size test comes first because sliced requires a range inside the view.
    return head.size() >= offset + bytes.size() && head.sliced(offset, bytes.size()) == bytes;
}
} // namespace

bool IsMediaSignature(QByteArrayView head) {
    // The TIFF marks carry an explicit length since a view made from a literal ends at its first
    // zero byte. RIFF is a container for other formats too, so WEBP must follow at offset 8.
    return At(head, 0, "\xFF\xD8\xFF") || At(head, 0, "\x89PNG") || At(head, 0, "GIF8") ||
           (At(head, 0, "RIFF") && At(head, 8, "WEBP")) || At(head, 0, "BM") ||
           At(head, 0, QByteArrayView("II*\0", 4)) || At(head, 0, QByteArrayView("MM\0*", 4)) ||
           At(head, 4, "ftyp") || At(head, 0, "\x1A\x45\xDF\xA3");
}

bool IsTextContentType(QByteArrayView contentType) {
    const QByteArray type = contentType.trimmed().toByteArray().toLower();
    const qsizetype end = type.indexOf(';');
    // "Text/HTML ; charset=utf-8" becomes "text/html"; the second trim drops the space before the
    // semicolon.
    const QByteArray mime = (end < 0 ? type : type.first(end)).trimmed();
    return mime == "text/html" || mime == "text/plain" || mime == "application/json";
}

namespace {
// Brands of the ISO media family that hold still pictures.
bool IsStillPictureBrand(QByteArrayView brand) {
    for (const char* still : {"heic", "heix", "hevc", "hevx", "heim", "heis", "hevm", "hevs",
                              "mif1", "msf1", "avif", "avis", "avci", "jpeg"}) {
        if (brand == QByteArrayView(still))
            return true;
    }
    return false;
}
} // namespace

QLatin1StringView VideoExtensionOfSignature(QByteArrayView head) {
    if (At(head, 0, "\x1A\x45\xDF\xA3"))
        return QLatin1StringView(".webm");
    // The brand fills bytes 8 to 11, so a shorter head gets no extension.
    if (!At(head, 4, "ftyp") || head.size() < 12 || IsStillPictureBrand(head.sliced(8, 4)))
        return {};
    return head.sliced(8, 4) == "qt  " ? QLatin1StringView(".mov") : QLatin1StringView(".mp4");
}

MediaKind MediaKindOfSignature(QByteArrayView head) {
    // Video is asked first, as IsMediaSignature accepts videos as well; a "heic" brand has no
    // video extension and ends up as Picture.
    if (!VideoExtensionOfSignature(head).isEmpty())
        return MediaKind::Video;
    return IsMediaSignature(head) ? MediaKind::Picture : MediaKind::Unknown;
}

MediaKind MediaKindOfContentType(QByteArrayView contentType) {
    const QByteArray type = contentType.trimmed().toByteArray().toLower();
    if (type.startsWith("video/"))
        return MediaKind::Video;
    return type.startsWith("image/") ? MediaKind::Picture : MediaKind::Unknown;
}
