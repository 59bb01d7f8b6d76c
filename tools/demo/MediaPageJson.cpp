#include "MediaPageJson.h"

#include "PicturePaths.h"

#include <QString>

namespace {

QByteArray Quoted(QStringView text) {
    return '"' + EscapeJsonText(text) + '"';
}

QByteArray Quoted(const QByteArray& ascii) {
    return Quoted(QString::fromLatin1(ascii));
}

QByteArray PictureBlock(const ST_DEMOITEM& item, PictureVariant variant, int side) {
    const QByteArray sideText = QByteArray::number(side);
    return "{\"url\":" + Quoted(PagePictureAddress(item, variant)) + ",\"width\":" + sideText +
           ",\"height\":" + sideText + '}';
}

QByteArray UserBlock(const CDemoAccount& account, const QByteArray& profilePictureAddress) {
    return "{\"username\":" + Quoted(account.Name()) +
           ",\"profile_picture\":" + Quoted(profilePictureAddress) +
           ",\"id\":" + Quoted(CDemoAccount::UserId()) + ",\"full_name\":\"Kestrel Demo\"}";
}

QByteArray CaptionBlock(const CDemoAccount& account, const ST_DEMOITEM& item,
                        const QByteArray& profilePictureAddress) {
    if (!item.caption) {
        return QByteArrayLiteral("null");
    }
    return "{\"created_time\":" + Quoted(QByteArray::number(item.createdTime)) +
           ",\"text\":" + Quoted(*item.caption) +
           ",\"from\":" + UserBlock(account, profilePictureAddress) +
           ",\"id\":" + Quoted(QByteArray::number(item.mediaId + 1)) + '}';
}

QByteArray ShortCode(quint64 mediaId) {
    return QByteArray::number(mediaId % 0xFFFFFFFFFFULL, 36);
}

QByteArray WriteItem(const CDemoAccount& account, const ST_DEMOITEM& item,
                     const QByteArray& profilePictureAddress) {
    return "{\"caption\":" + CaptionBlock(account, item, profilePictureAddress) +
           ",\"images\":{\"low_resolution\":" + PictureBlock(item, PictureVariant::Low, 320) +
           ",\"thumbnail\":" + PictureBlock(item, PictureVariant::Thumbnail, 150) +
           ",\"standard_resolution\":" + PictureBlock(item, PictureVariant::Standard, 640) +
           "},\"created_time\":" + Quoted(QByteArray::number(item.createdTime)) +
           ",\"likes\":{\"count\":" + QByteArray::number(item.likes) +
           ",\"data\":[]},\"comments\":{\"count\":0,\"data\":[]},\"user_has_liked\":false"
           ",\"code\":" +
           Quoted(ShortCode(item.mediaId)) +
           ",\"location\":null,\"type\":\"image\",\"id\":" + Quoted(CDemoAccount::ItemId(item)) +
           ",\"user\":" + UserBlock(account, profilePictureAddress) + '}';
}

} // namespace

QByteArray EscapeJsonText(QStringView text) {
    static constexpr char kHex[] = "0123456789abcdef";
    QByteArray escaped;
    escaped.reserve(text.size() + 16);
    for (const QChar unit : text) {
        const char16_t code = unit.unicode();
        switch (code) {
        case u'"':
            escaped += "\\\"";
            break;
        case u'\\':
            escaped += "\\\\";
            break;
        case u'/':
            escaped += "\\/";
            break;
        case u'\n':
            escaped += "\\n";
            break;
        case u'\r':
            escaped += "\\r";
            break;
        case u'\t':
            escaped += "\\t";
            break;
        default:
            if (code >= 0x20 && code < 0x7F) {
                escaped += char(code);
            } else {
                escaped += "\\u";
                escaped += kHex[(code >> 12) & 0xF];
                escaped += kHex[(code >> 8) & 0xF];
                escaped += kHex[(code >> 4) & 0xF];
                escaped += kHex[code & 0xF];
            }
        }
    }
    return escaped;
}

QByteArray WriteMediaPage(const CDemoAccount& account, std::span<const ST_DEMOITEM> items,
                          bool moreAvailable, const QByteArray& profilePictureAddress) {
    QByteArray page = QByteArrayLiteral("{\"status\":\"ok\",\"items\":[");
    bool first = true;
    for (const ST_DEMOITEM& item : items) {
        if (!first) {
            page += ',';
        }
        first = false;
        page += WriteItem(account, item, profilePictureAddress);
    }
    page += "],\"more_available\":";
    page += moreAvailable ? "true" : "false";
    page += '}';
    return page;
}
