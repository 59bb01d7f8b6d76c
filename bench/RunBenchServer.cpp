// A loopback stand-in for one account with a single very large picture, for the
// whole-run benchmark (bench/run_bench.sh): the picture is generated while it is
// sent, so the server itself needs no memory for it.
//
//   bench_run_server [MIB]     (1024 unless given)
//
// Prints "listening on http://127.0.0.1:PORT" and serves until SIGINT or SIGTERM:
//   /big                        the account page: one item whose picture is big.jpg
//   /big/media                  the page after the last item
//   /hphotos-ak-xaf1/big.jpg    MIB mebibytes
#include "HttpTestServer.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>

#include <signal.h>

namespace {

const QByteArray PAGE =
    "{\"status\":\"ok\",\"items\":[{\"caption\":{\"created_time\":\"1420070400\",\"text\":"
    "\"big\",\"id\":\"17001\"},\"images\":{\"standard_resolution\":{\"url\":\"http:\\/\\/"
    "photos.example.com\\/hphotos-xaf1\\/big.jpg\",\"width\":640,\"height\":640}},"
    "\"type\":\"image\",\"id\":\"1_1\"}],\"more_available\":true}";
const QByteArray END_PAGE = "{\"status\":\"ok\",\"items\":[],\"more_available\":false}";

} // namespace

int main(int argc, char** argv) {
    const qint64 mebibytes = argc > 1 ? std::atoll(argv[1]) : 1024;
    // Block the stop signals before the server's threads start, then wait for one.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    testsupport::HttpTestServer server;
    server.Serve("/big", testsupport::HttpReply::Text(PAGE));
    server.Serve("/big/media", testsupport::HttpReply::Text(END_PAGE));
    server.Serve("/hphotos-ak-xaf1/big.jpg",
                 testsupport::HttpReply::Generated(mebibytes * 1024 * 1024)
                     .WithHeader("Content-Type", "image/jpeg"));
    std::printf("listening on http://127.0.0.1:%u\n", static_cast<unsigned>(server.Port()));
    std::fflush(stdout);

    int received = 0;
    sigwait(&stopSignals, &received);
    return 0;
}
