// Addresses of the demo pictures. The pages name them on a host ending in
// "com" with a path starting "/hphotos-<server tag>", the shape the program
// rewrites onto its photo host as "/hphotos-ak-<server tag>/...".
#pragma once

#include "DemoAccount.h"

#include <QByteArray>
#include <QByteArrayView>

enum class PictureVariant { Standard, Low, Thumbnail };

// Host of the addresses on the pages; example.com is reserved, so an address
// that is not rewritten can never reach a real server.
inline constexpr char kPagePhotoHost[] = "photos.example.com";

// "http://photos.example.com/hphotos-<tag>/t51.2885-15/[s320x320/]<id>.jpg"
QByteArray PagePictureAddress(const ST_DEMOITEM& item, PictureVariant variant);

struct ST_PICTUREPATH {
    quint64 mediaId = 0;
    QByteArray serverTag;
    PictureVariant variant = PictureVariant::Standard;
};

// Reads a request path in the rewritten form "/hphotos-ak-<tag>/..." or the
// page form "/hphotos-<tag>/...".
bool ParsePicturePath(QByteArrayView path, ST_PICTUREPATH& picture);
