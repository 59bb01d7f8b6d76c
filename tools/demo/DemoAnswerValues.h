// The values the service's answer files (tests/data/api) are filled with for
// the demo account: the account itself, and the items of one page or post.
#pragma once

#include "ApiTemplate.h"
#include "DemoAccount.h"

#include <QByteArray>

#include <span>

struct ST_DEMOHOST {
    QByteArray serverBase;  // http://127.0.0.1:PORT
    QByteArray pictureBase; // where the picture addresses point
};

// account, user_id, full_name, profile_pic_url, item_count and the tokens of
// the home page (csrftoken, lsd, fb_dtsg).
CTemplateValues AccountValues(const CDemoAccount& account, const ST_DEMOHOST& host);

// items (each a single picture in two sizes, the full one at pictureBase +
// "/hphotos-ak-<tag>/t51.2885-15/<media id>.jpg" with a signature query as the
// service's picture addresses carry), num_results, more_available and
// next_cursor (the id of the last item when more follow); page_*_url are the
// addresses the legacy media pages give on the page photo host.
CTemplateValues PageValues(std::span<const ST_DEMOITEM> items, bool moreAvailable,
                           const ST_DEMOHOST& host);

// The short code the service gives a post of that media id.
QByteArray ShortCode(quint64 mediaId);
