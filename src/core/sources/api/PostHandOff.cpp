#include "sources/api/PostHandOff.h"

CPostHandOff::CPostHandOff(ApiListedSink sink, ApiStopCheck stop)
    : sink_(std::move(sink)), stop_(std::move(stop)) {}

bool CPostHandOff::HandOn(const ST_APIFEEDPAGE& page, const QString& albumName,
                          ST_APILISTING& listing, bool& anythingNew) {
    for (const ST_APIPOST& post : page.posts) {
        const QString key =
            !post.key.isEmpty()
                ? post.key
                : (post.pictures.isEmpty() ? QString() : post.pictures.first().address);
        if (key.isEmpty() || postKeys_.contains(key))
            continue;
        postKeys_.insert(key);
        anythingNew = true;
        int place = 0;
        for (const ST_APIPICTURE& picture : post.pictures) {
            const ST_PICTUREFACTS facts{
                picture.mediaId, post.id.isEmpty() ? key : post.id, post.code,
                ++place,         int(post.pictures.size()),         post.pinned,
                post.takenAt};
            sink_(picture.address, picture.caption.isEmpty() ? albumName : picture.caption, facts);
            ++listing.pictures;
            if (stop_())
                return false;
        }
    }
    return true;
}
