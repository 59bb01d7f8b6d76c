// The web API answers: any body through the profile, feed-page and login
// readers. What they return must already be safe to use in later requests.
#include "FuzzCheck.h"

#include "sources/InstagramApiJson.h"

namespace {

bool IsWebAddress(const QString& text) {
    return text.startsWith(QStringLiteral("https://"), Qt::CaseInsensitive) ||
           text.startsWith(QStringLiteral("http://"), Qt::CaseInsensitive);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray body = FuzzBytes(data, size);

    if (const std::optional<ST_APIPROFILE> profile = ParseApiProfile(body)) {
        FUZZ_CHECK(!profile->userId.isEmpty());
        for (const QChar c : profile->userId) {
            FUZZ_CHECK(c >= u'0' && c <= u'9');
        }
    }
    if (const std::optional<ST_APIFEEDPAGE> page = ParseApiFeedPage(body)) {
        for (const ST_APIPICTURE& picture : page->pictures) {
            FUZZ_CHECK(IsWebAddress(picture.address));
        }
    }
    ApiAnswerAsksForLogin(body);
    return 0;
}
