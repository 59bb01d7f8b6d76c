/*
 * Writes picture addresses into the pages and reads requested paths back into id, tag and size.
 * The folder names in VariantFolder and in the pattern must change together.
 */
#include "PicturePaths.h"

#include <QRegularExpression>
#include <QString>

using namespace Qt::StringLiterals;

namespace {

QByteArray VariantFolder(PictureVariant variant) {
    switch (variant) {
    case PictureVariant::Low:
        return QByteArrayLiteral("s320x320/");
    case PictureVariant::Thumbnail:
        return QByteArrayLiteral("s150x150/");
    case PictureVariant::Standard:
        break;
    }
    return {};
}

} // namespace

QByteArray PagePictureAddress(const ST_DEMOITEM& item, PictureVariant variant) {
    return QByteArrayLiteral("http://") + kPagePhotoHost + "/hphotos-" + item.serverTag +
           "/t51.2885-15/" + VariantFolder(variant) + QByteArray::number(item.mediaId) + ".jpg";
}

bool ParsePicturePath(QByteArrayView path, ST_PICTUREPATH& picture) {
    // The back-reference demands equal sides, so "s150x320" fails.
    // "/hphotos-ak-xaf1/t51.2885-15/s150x150/42.jpg" gives tag "xaf1", Thumbnail and id 42.
    // Nineteen digits always fit into 64 bits.
    static const QRegularExpression kPattern(
        u"^/hphotos-(?:ak-)?([a-z0-9]+)/t51\\.2885-15/(?:s(150|320)x\\2/)?([0-9]{1,19})\\.jpg$"_s);
    const QRegularExpressionMatch match = kPattern.match(QString::fromLatin1(path));
    // On a mismatch the caller's structure stays untouched.
    if (!match.hasMatch()) {
        return false;
    }
    bool readable = false;
    picture.mediaId = match.capturedView(3).toULongLong(&readable);
    picture.serverTag = match.captured(1).toLatin1();
    const QStringView size = match.capturedView(2);
    picture.variant = size.isEmpty()     ? PictureVariant::Standard
                      : size == u"150"_s ? PictureVariant::Thumbnail
                                         : PictureVariant::Low;
    return readable;
}
