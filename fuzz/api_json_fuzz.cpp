// The web API answers: any body through the profile, feed-page and login
// readers. What they return must already be safe to use in later requests.
#include "FuzzCheck.h"

#include "sources/api/ApiAnswerClass.h"
#include "sources/api/InstagramApiJson.h"

namespace {

bool IsWebAddress(const QString& text) {
    return text.startsWith(QStringLiteral("https://"), Qt::CaseInsensitive) ||
           text.startsWith(QStringLiteral("http://"), Qt::CaseInsensitive);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray body = FuzzBytes(data, size);

    // An empty optional means the reader refused the body, which is a valid outcome for arbitrary
    // bytes; only pages that were returned are checked.
    const auto checkPage = [](const std::optional<ST_APIFEEDPAGE>& page) {
        if (!page)
            return;
        for (const ST_APIPOST& post : page->posts) {
            for (const ST_APIPICTURE& picture : post.pictures)
                FUZZ_CHECK(IsWebAddress(picture.address));
        }
    };
    // Each body goes through these readers with both values of the flag, so one input covers both
    // settings.
    for (const bool videos : {false, true}) {
        if (const std::optional<ST_APIPROFILE> profile = ParseApiProfile(body, videos)) {
            FUZZ_CHECK(IsPlainNumber(profile->userId));
            checkPage(profile->firstPosts);
        }
        checkPage(ParseApiFeedPage(body, videos));
        checkPage(ParseLoggedInQueryPage(body, videos));
        checkPage(ParseLoggedOutQueryPage(body, videos));
        if (const std::optional<ST_APIMEDIAINFO> info = ParseMediaInfo(body, videos)) {
            for (const ST_APIPICTURE& picture : info->post.pictures)
                FUZZ_CHECK(IsWebAddress(picture.address));
        }
    }
    if (const std::optional<ST_APIPROFILE> found = ParseTopSearch(body, QStringLiteral("someone")))
        FUZZ_CHECK(IsPlainNumber(found->userId));
    // Empty stands for "no id found" and is accepted; anything else must be a plain number.
    FUZZ_CHECK(FindIdInAccountPage(body, QStringLiteral("someone")).isEmpty() ||
               IsPlainNumber(FindIdInAccountPage(body, QStringLiteral("someone"))));
    // The answer is ignored because either one is valid; the call is here to expose crashes and
    // sanitizer reports.
    CApiAnswerClass::AsksForLogin(body);
    return 0;
}
