/*
 * Gathers the texts that fill the answer templates for the demo account. AccountValues gives what
 * does not depend on a page, PageValues the entries and paging state of one page; their names do
 * not overlap, so CTemplateValues::Merge can join them without replacing anything. Numbers and
 * booleans are turned into text here, because CTemplateValues holds only texts and lists.
 */
#include "DemoAnswerValues.h"

#include "PicturePaths.h"

using namespace Qt::StringLiterals;

namespace {

QString PictureAddress(const ST_DEMOITEM& item, const QByteArray& pictureBase, bool low) {
    // The signature changes nothing here; it makes the address as long as the
    // service's and gives it a query, as every picture address of the API has.
    const QByteArray signature = QByteArray::number(item.mediaId * 2654435761ULL, 16);
    // Must stay equal to PictureAddress in ApiPageJson.cpp, or the two kinds of answer would name
    // different addresses for one picture. Only the low variant has the size folder in its path.
    return QString::fromLatin1(pictureBase + "/hphotos-ak-" + item.serverTag + "/t51.2885-15/" +
                               (low ? "s320x320/" : "") + QByteArray::number(item.mediaId) +
                               ".jpg?_nc_ht=scontent.cdninstagram.com&_nc_cat=1&oh=00_" +
                               signature + "&oe=67" + signature.left(6));
}

} // namespace

QByteArray ShortCode(quint64 mediaId) {
    // The remainder is below 2^40 and so below 36^8, which keeps the code to at most eight base-36
    // digits. Item in ApiPageJson.cpp computes its code the same way.
    return QByteArray::number(mediaId % 0xFFFFFFFFFFULL, 36);
}

CTemplateValues AccountValues(const CDemoAccount& account, const ST_DEMOHOST& host) {
    CTemplateValues values;
    values.Set(u"account"_s, account.Name())
        .Set(u"user_id"_s, QString::fromLatin1(CDemoAccount::UserId()))
        .Set(u"full_name"_s, u"Kestrel Demo"_s)
        .Set(u"profile_pic_url"_s,
             QString::fromLatin1(host.serverBase + "/cover/" + account.Name().toLatin1() + ".jpg"))
        .Set(u"item_count"_s, QString::number(account.Items().size()))
        // The site's page tokens: any text the client must send back as given.
        .Set(u"csrftoken"_s, u"kestrelDemoCsrf0123456789abcdef"_s)
        .Set(u"lsd"_s, u"AVqDemoLsdToken"_s)
        .Set(u"fb_dtsg"_s, u"NAcDemoDtsgToken:17:1766000000"_s);
    return values;
}

CTemplateValues PageValues(std::span<const ST_DEMOITEM> items, bool moreAvailable,
                           const ST_DEMOHOST& host) {
    CTemplateValues values;
    values.DeclareList(u"items"_s); // an empty page fills {{#items}} with nothing
    for (const ST_DEMOITEM& item : items) {
        // The reference points into the list's vector, so it is used only until the next Add to
        // that list, which may move the entries.
        CTemplateValues& entry = values.Add(u"items"_s);
        entry.Set(u"pk"_s, QString::number(item.mediaId))
            .Set(u"id"_s, QString::fromLatin1(CDemoAccount::ItemId(item)))
            .Set(u"code"_s, QString::fromLatin1(ShortCode(item.mediaId)))
            .Set(u"taken_at"_s, QString::number(item.createdTime))
            .Set(u"likes"_s, QString::number(item.likes))
            .Set(u"full_url"_s, PictureAddress(item, host.pictureBase, false))
            .Set(u"low_url"_s, PictureAddress(item, host.pictureBase, true))
            .Set(u"page_standard_url"_s,
                 QString::fromLatin1(PagePictureAddress(item, PictureVariant::Standard)))
            .Set(u"page_low_url"_s,
                 QString::fromLatin1(PagePictureAddress(item, PictureVariant::Low)))
            .Set(u"page_thumbnail_url"_s,
                 QString::fromLatin1(PagePictureAddress(item, PictureVariant::Thumbnail)))
            .Set(u"has_caption"_s, item.caption ? u"1"_s : QString());
        // An item without a caption leaves these names unset and has_caption empty; one whose
        // caption is an empty text still has "1" there.
        if (item.caption)
            entry.Set(u"caption"_s, *item.caption)
                .Set(u"caption_pk"_s, QString::number(item.mediaId + 1));
    }
    // The cursor is the id of the page's last item, from which PageAfter finds the next page. When
    // nothing follows, the name is still set, but to an empty text.
    values.Set(u"num_results"_s, QString::number(items.size()))
        .Set(u"more_available"_s, moreAvailable ? u"true"_s : u"false"_s)
        .Set(u"next_cursor"_s, moreAvailable && !items.empty()
                                   ? QString::fromLatin1(CDemoAccount::ItemId(items.back()))
                                   : QString());
    return values;
}
