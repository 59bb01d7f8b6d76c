#include "net/URLRequest.h"

namespace {
constexpr std::uint32_t kDefaultTimeoutMs = 20000;
}

ST_URLREQUEST::ST_URLREQUEST(const QString& address_, const QString& outputFile_,
                             std::uint32_t timeoutMs)
    : address(address_), verb(QStringLiteral("GET")), outputFile(outputFile_),
      readTimeout(timeoutMs), stepTimeout(timeoutMs) {}

void ST_URLREQUEST::ResetRequest() {
    address.clear();
    verb = QStringLiteral("GET");
    headers.clear();
    beginCut.clear();
    endCut.clear();
    outputFile.clear();
    placeFile = nullptr;
    postData.reset();
    sendCookies = true;
    readTimeout = kDefaultTimeoutMs;
    stepTimeout = kDefaultTimeoutMs;
    minSizeKB = 0;
    maxSizeKB = 0;
}
