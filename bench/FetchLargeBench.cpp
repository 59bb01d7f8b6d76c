// Streams one large body (1 GiB unless a size in MiB is given) from the
// loopback server into a file and prints the time taken and the growth of the
// peak resident memory, which must stay far below the body size.
#include "HttpTestServer.h"
#include "net/URLSource2.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {
long PeakResidentKB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}
} // namespace

int main(int argc, char** argv) {
    const qint64 mebibytes = argc > 1 ? std::atoll(argv[1]) : 1024;
    const qint64 size = mebibytes * 1024 * 1024;
    testsupport::HttpTestServer server;
    server.Serve("/large.jpg", testsupport::HttpReply::Generated(size));
    QTemporaryDir folder;
    ST_URLREQUEST request(server.Url("/large.jpg"), folder.filePath(QStringLiteral("large.jpg")),
                          20000);
    CURLSource2 source;

    const long peakBefore = PeakResidentKB();
    const auto start = std::chrono::steady_clock::now();
    const bool ok = source.SendRequest(request, 3);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const long growthKB = PeakResidentKB() - peakBefore;
    const qint64 written = QFileInfo(request.outputFile).size();

    std::printf("body %lld MiB  ok %d  file %lld bytes  %.2f s  %.0f MiB/s\n",
                static_cast<long long>(mebibytes), ok ? 1 : 0, static_cast<long long>(written),
                seconds, double(mebibytes) / seconds);
    std::printf("peak RSS %ld KiB (grew by %ld KiB during the transfer)\n", PeakResidentKB(),
                growthKB);
    return ok && written == size ? 0 : 1;
}
