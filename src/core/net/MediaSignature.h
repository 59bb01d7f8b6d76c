// Whether the first bytes of a body are those of a picture or video format.
#pragma once

#include <QByteArrayView>
#include <QLatin1StringView>
#include <QtGlobal>

// How many leading bytes IsMediaSignature needs to judge every format it knows.
inline constexpr qsizetype kMediaSignatureBytes = 12;

// JPEG, PNG, GIF, WebP, BMP, TIFF, the ISO media family (HEIC, AVIF, MP4, MOV:
// "ftyp" at offset 4) and WebM/Matroska.
bool IsMediaSignature(QByteArrayView head);

// Content types of answers that are text, not media: an error or login page, a
// JSON message. Given the Content-Type header's value.
bool IsTextContentType(QByteArrayView contentType);

// What the first bytes say of the kind of a file body.
enum class MediaKind { Unknown, Picture, Video };

// Video: the ISO media family but for its still-picture brands (HEIC, AVIF),
// and WebM/Matroska. Picture: any other format IsMediaSignature knows.
MediaKind MediaKindOfSignature(QByteArrayView head);
// The kind a Content-Type header's value names: image/... or video/....
MediaKind MediaKindOfContentType(QByteArrayView contentType);
// The extension a video of this signature is saved with (".mp4", ".mov",
// ".webm"); empty for anything that is no video.
QLatin1StringView VideoExtensionOfSignature(QByteArrayView head);
