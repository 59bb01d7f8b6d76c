#include "sources/api/PostHandOff.h"

CPostHandOff::CPostHandOff(ApiPictureSink sink, ApiStopCheck stop)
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
        for (const ST_APIPICTURE& picture : post.pictures) {
            sink_(picture.address, picture.caption.isEmpty() ? albumName : picture.caption);
            ++listing.pictures;
            if (stop_())
                return false;
        }
    }
    return true;
}
