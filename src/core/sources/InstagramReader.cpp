#include "sources/InstagramReader.h"

#include "sources/api/PagingKey.h"
#include "sources/api/QueryDefaults.h"
#include "util/StringCtrl.h"

#include <QCoreApplication>
#include <QStringList>

using namespace Qt::StringLiterals;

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
const QString kTimeBegin = QStringLiteral("created_time\":\"");
// The page's sign of a post pinned above newer ones: the users who pinned it.
const QString kPinnedSigns[] = {QStringLiteral("\"pinned_for_users\":["),
                                QStringLiteral("\"timeline_pinned_user_ids\":[")};

bool HasPinnedSign(const QString& item) {
    for (const QString& sign : kPinnedSigns) {
        const qsizetype at = item.indexOf(sign);
        if (at >= 0 && at + sign.size() < item.size() && item.at(at + sign.size()) != u']')
            return true;
    }
    return false;
}
// Picture blocks in order of preference.
const QString kBlocks[] = {QStringLiteral("standard_resolution\""), QStringLiteral("thumbnail\""),
                           QStringLiteral("low_resolution\"")};

} // namespace

CInstagramReader::CInstagramReader(PageFetch fetch, PictureSink sink, StopCheck stop)
    : fetch_(std::move(fetch)), sink_(std::move(sink)), stop_(std::move(stop)) {}

QString CInstagramReader::RewritePrefix(const QString& photoHost) {
    return QStringLiteral("http://") + photoHost + QStringLiteral("/hphotos-ak-");
}

QString CInstagramReader::CaptionField(const QString& item) {
    const qsizetype begin = item.indexOf(kCaptionBegin);
    if (begin < 0)
        return {};
    const qsizetype from = begin + kCaptionBegin.size();
    for (qsizetype i = from; i < item.size(); ++i) {
        if (item.at(i) == u'\\')
            ++i; // the escaped character, a quote too, belongs to the text
        else if (item.at(i) == u'"')
            return item.mid(from, i - from);
    }
    return {}; // never closed: no caption
}

QString CInstagramReader::UnescapeCaption(const QString& text) {
    if (!text.contains(u'\\'))
        return text;
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const QChar next = i + 1 < text.size() ? text.at(i + 1) : QChar();
        if (c != u'\\' || next.isNull()) {
            result += c;
        } else if (next == u'n' || next == u'r') {
            result += next == u'n' ? u'\n' : u'\r';
            ++i;
        } else if (next == u'"' || next == u'/') {
            result += next;
            ++i;
        } else {
            // Any other escape (an escaped backslash, \u....) stays for later steps.
            result += c;
            result += next;
            ++i;
        }
    }
    return result;
}

ST_LEGACYLISTING CInstagramReader::ReadInstagramMedia(const ST_INSTAGRAMREADER& album) const {
    ST_LEGACYLISTING listing;
    QString nextPageId;
    // Hashes, not the texts: the service chooses how long its ids are.
    QSet<QByteArray> fetched; // page addresses requested
    QSet<QByteArray> usedIds; // next-page ids followed
    QSet<QString> listed;     // picture addresses handed on
    for (;;) {
        if (nextPageId.size() > kLongestCursor) {
            listing.end = LegacyListingEnd::CutShort;
            listing.reason = QCoreApplication::translate("InstagramReader",
                                                         "翻页标记过长（超过 4 KiB），列表不完整");
            return listing;
        }
        const QByteArray idKey = PagingKey(nextPageId);
        if (listing.pages > 0 && usedIds.contains(idKey)) {
            listing.end = LegacyListingEnd::CutShort;
            listing.reason =
                QCoreApplication::translate("InstagramReader", "翻页标记重复出现，列表不完整");
            return listing;
        }
        const QString address =
            listing.pages == 0 ? album.albumAddress
                               : album.albumAddress + QStringLiteral("/media?max_id=") + nextPageId;
        if (listing.pages > 0)
            usedIds.insert(idKey);
        const QByteArray addressKey = PagingKey(address);
        if (fetched.contains(addressKey)) {
            listing.end = LegacyListingEnd::CutShort;
            listing.reason =
                QCoreApplication::translate("InstagramReader", "同一页被再次请求，列表不完整");
            return listing;
        }
        if (listing.pages >= album.maxPages) {
            listing.end = LegacyListingEnd::CutShort;
            listing.reason =
                QCoreApplication::translate("InstagramReader", "已达到最大页数（%1页），列表不完整")
                    .arg(album.maxPages);
            return listing;
        }
        fetched.insert(addressKey);
        ++listing.pages;
        QString pageText;
        ST_PAGEFAILURE failure;
        if (!fetch_(address, pageText, failure)) {
            listing.end = LegacyListingEnd::FetchFailed;
            listing.reason = failure.reason;
            listing.endKind = failure.kind;
            return listing;
        }
        QStringList items;
        if (pageText.isEmpty() || SplitString(items, pageText, kItemSeparator) < 1)
            return listing; // the page after the last media carries no caption marker
        bool anyPicture = false;
        bool anythingNew = false;
        for (qsizetype i = 1; i < items.size(); ++i) {
            bool newPicture = false;
            const int before = listing.pictures;
            if (!ReadItem(album, items.at(i), nextPageId, listing, listed, newPicture)) {
                listing.end = LegacyListingEnd::Stopped;
                return listing;
            }
            anyPicture = anyPicture || listing.pictures > before;
            anythingNew = anythingNew || newPicture;
        }
        if (listing.pages > 1 && anyPicture && !anythingNew) {
            listing.end = LegacyListingEnd::CutShort;
            listing.reason =
                QCoreApplication::translate("InstagramReader", "翻页后没有新的图片，列表不完整");
            return listing;
        }
    }
}

bool CInstagramReader::ReadItem(const ST_INSTAGRAMREADER& album, QString item, QString& nextPageId,
                                ST_LEGACYLISTING& listing, QSet<QString>& listed,
                                bool& newPicture) const {
    QString caption = UnescapeUnicode(UnescapeCaption(CaptionField(item)));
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

    const bool pinned = HasPinnedSign(item);
    const qint64 takenAt = GetMidString(item, kTimeBegin, kQuote).toLongLong();
    CutBefore(item, kTypeField, true);
    nextPageId = GetMidString(item, kIdBegin, kQuote, MID_ADVANCE);

    newPicture = !listed.contains(address);
    listed.insert(address);
    if (facts_)
        facts_(ST_PICTUREFACTS{nextPageId, nextPageId, QString(), 1, 1, pinned, takenAt});
    sink_(address, caption);
    ++listing.pictures;
    return !stop_();
}
