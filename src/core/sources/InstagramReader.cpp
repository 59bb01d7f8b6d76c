#include "sources/InstagramReader.h"

#include "util/StringCtrl.h"

#include <QStringList>

namespace {

const QString kItemSeparator = QStringLiteral("caption\"");
const QString kCaptionBegin = QStringLiteral("text\":\"");
const QString kQuote = QStringLiteral("\"");
const QString kBlockEnd = QStringLiteral("\",");
const QString kAddressStart = QStringLiteral("\":\"");
const QString kEscapedSlash = QStringLiteral("\\/");
const QString kRewriteAnchor = QStringLiteral("com/hphotos-");
const QString kTypeField = QStringLiteral("type\":\"");
const QString kIdBegin = QStringLiteral("id\":\"");
// Picture blocks in order of preference.
const QString kBlocks[] = {QStringLiteral("standard_resolution\""), QStringLiteral("thumbnail\""),
                           QStringLiteral("low_resolution\"")};

} // namespace

CInstagramReader::CInstagramReader(PageFetch fetch, PictureSink sink, StopCheck stop)
    : fetch_(std::move(fetch)), sink_(std::move(sink)), stop_(std::move(stop)) {}

QString CInstagramReader::RewritePrefix(const QString& photoHost) {
    return QStringLiteral("http://") + photoHost + QStringLiteral("/hphotos-ak-");
}

int CInstagramReader::ReadInstagramMedia(const ST_INSTAGRAMREADER& album) const {
    int pages = 0;
    QString nextPageId;
    for (;;) {
        const QString address =
            pages == 0 ? album.albumAddress
                       : album.albumAddress + QStringLiteral("/media?max_id=") + nextPageId;
        ++pages;
        QString pageText;
        if (!fetch_(address, pageText) || pageText.isEmpty())
            return pages;
        QStringList items;
        if (SplitString(items, pageText, kItemSeparator) < 1)
            return pages; // the page after the last media carries no caption marker
        for (qsizetype i = 1; i < items.size(); ++i) {
            if (!ReadItem(album, items.at(i), nextPageId))
                return pages;
        }
    }
}

bool CInstagramReader::ReadItem(const ST_INSTAGRAMREADER& album, QString item,
                                QString& nextPageId) const {
    QString caption = UnescapeUnicode(GetMidString(item, kCaptionBegin, kQuote));
    if (caption.isEmpty())
        caption = album.albumName;

    QString block;
    for (const QString& begin : kBlocks) {
        block = GetMidString(item, begin, kBlockEnd);
        if (!block.isEmpty())
            break;
    }
    if (block.isEmpty())
        return true; // an item without a picture is passed over

    CutBefore(block, kAddressStart, true);
    QString address = block.replace(kEscapedSlash, QStringLiteral("/"));
    if (album.pictureMode == 1) {
        QString rest = address;
        if (CutBefore(rest, kRewriteAnchor, true) >= 0)
            address = RewritePrefix(album.photoHost) + rest;
    }

    CutBefore(item, kTypeField, true);
    nextPageId = GetMidString(item, kIdBegin, kQuote, MID_ADVANCE);

    sink_(address, caption);
    return !stop_();
}
