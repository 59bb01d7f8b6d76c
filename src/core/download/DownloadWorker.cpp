#include "download/DownloadWorker.h"

#include "net/FetchURL.h"

namespace {

const QString kSecondAddressSeparator = QStringLiteral("\r\n");
constexpr unsigned kPictureCacheFlags = 3; // cache bits of picture requests

} // namespace

bool DownloadWorkerFunc(const CPictureList::Entry& entry, const QString& folder,
                        const ST_DOWNLOADPARAMS& params, const std::atomic<bool>* abort) {
    ST_URLREQUEST request(QString(), QString(), 20000);
    request.readTimeout = params.timeoutSec * 1000u;
    request.cancel = abort;

    QString secondAddress;
    const qsizetype separator = entry.address.indexOf(kSecondAddressSeparator);
    if (separator >= 0) {
        request.address = entry.address.left(separator);
        secondAddress = entry.address.mid(separator + kSecondAddressSeparator.size());
    } else {
        request.address = entry.address;
    }
    request.headers = entry.extraHeaders;
    request.minSizeKB = params.minKB;
    request.maxSizeKB = params.maxKB;
    // Captions never become full paths: every picture stays inside its folder.
    request.outputFile = folder + entry.fileName;

    CURLSource2 source;
    bool written = FetchURL(request, source, kPictureCacheFlags);
    // An empty second address could only fail (after the retry pause): skip it.
    if (!written && source.BodyBytes() == 0 && !secondAddress.isEmpty() && !request.IsCancelled()) {
        request.address = secondAddress;
        written = FetchURL(request, source, kPictureCacheFlags);
    }
    return written;
}
