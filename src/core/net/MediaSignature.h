// Whether the first bytes of a body are those of a picture or video format.
#pragma once

#include <QByteArrayView>
#include <QtGlobal>

// How many leading bytes IsMediaSignature needs to judge every format it knows.
inline constexpr qsizetype kMediaSignatureBytes = 12;

// JPEG, PNG, GIF, WebP, BMP, TIFF, the ISO media family (HEIC, AVIF, MP4, MOV:
// "ftyp" at offset 4) and WebM/Matroska.
bool IsMediaSignature(QByteArrayView head);

// Content types of answers that are text, not media: an error or login page, a
// JSON message. Given the Content-Type header's value.
bool IsTextContentType(QByteArrayView contentType);
