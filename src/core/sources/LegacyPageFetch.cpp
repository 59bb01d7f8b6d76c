#include "sources/LegacyPageFetch.h"

#include "net/FailureText.h"
#include "net/FetchURL.h"
#include "net/PageLimits.h"
#include "net/ResponseHead.h"
#include "sources/api/ApiAnswerClass.h"
#include "sources/api/InstagramApiFetch.h"

#include <QCoreApplication>
#include <QUrl>

#include <memory>

namespace {

// What a browser of the time sent; the service answered these requests with
// the media pages the reader cuts.
const QString kPageHeaders = QStringLiteral(
    "User-Agent: Mozilla/5.0 (Windows NT 5.1) AppleWebKit/537.36 (KHTML, like Gecko) "
    "Chrome/30.0.1599.101 Safari/537.36\r\n"
    "Accept-Encoding: gzip, deflate\r\n"
    "Accept-Language:zh-CN,zh;q=0.8");

ST_PAGEFAILURE Failure(ApiAnswerKind kind, int status = 0) {
    return ST_PAGEFAILURE{CApiAnswerClass::Describe(kind, status), kind};
}

// Why an answer with an error status is no page, in the words the web API
// reader uses for the same answers.
ST_PAGEFAILURE RefusalReason(const QString& address, const CURLSource2& source) {
    ST_APIRESPONSE answer;
    answer.arrived = true;
    answer.status = source.StatusCode();
    answer.body = source.Body();
    answer.finalAddress = source.FinalAddress();
    return Failure(CApiAnswerClass::Classify(address, answer, false), answer.status);
}

} // namespace

CInstagramReader::PageFetch MakeLegacyPageFetch(const std::atomic<bool>* abort) {
    // One request record and fetch object serve every page of a listing.
    auto request = std::make_shared<ST_URLREQUEST>(QString(), QString(), 20000);
    auto source = std::make_shared<CURLSource2>();
    request->headers = kPageHeaders;
    request->cancel = abort;
    request->maxSizeKB = std::uint32_t(kMaxPageBytes / 1024);
    return [request, source](const QString& address, QString& pageText, ST_PAGEFAILURE& failure) {
        request->address = address;
        if (!FetchURL(*request, *source, 0)) {
            if (source->Failure() == RequestFailure::BadRedirect) {
                failure = ST_PAGEFAILURE{RefusedRedirectText(source->RefusedRedirect()),
                                         ApiAnswerKind::NetworkFailed};
                return false;
            }
            ST_APIRESPONSE none;
            none.failure =
                source->PageTooLarge()
                    ? NetFailure::TooLarge
                    : NetFailureOf(source->CurlCode(), source->TimedOut(), AnswerBytes(*source));
            none.failureText = NetworkFailureText(*source, QUrl(address).host());
            const ApiAnswerKind kind = CApiAnswerClass::Classify(address, none, false);
            failure = ST_PAGEFAILURE{CApiAnswerClass::Describe(kind, none), kind};
            return false;
        }
        // A page that is not there (an account that does not exist, or was
        // renamed), a refusal or a server error is a failure, never an
        // account without pictures.
        if (const int status = source->StatusCode(); status >= 400) {
            failure = RefusalReason(address, *source);
            return false;
        }
        // Bytes we cannot decode would read as a page without pictures.
        const QByteArray encoding =
            HeaderValueOf(source->ResponseHeaders().toLatin1(), "Content-Encoding").toLower();
        if (!encoding.isEmpty() && encoding != "identity" && encoding != "gzip" &&
            encoding != "x-gzip") {
            failure.reason =
                QCoreApplication::translate("LegacyPageFetch", "页面的压缩格式无法解码（%1）")
                    .arg(QString::fromLatin1(encoding));
            return false;
        }
        if (source->Body().size() > kMaxPageBytes) {
            failure = Failure(ApiAnswerKind::TooLarge);
            return false;
        }
        source->GetBodyText(pageText, TEXT_INFLATE | TEXT_UTF8);
        // Every character of the decoded text took at least one byte.
        if (pageText.size() > kMaxPageBytes) {
            pageText.clear();
            failure = Failure(ApiAnswerKind::TooLarge);
            return false;
        }
        return true;
    };
}
