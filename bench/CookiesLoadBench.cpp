// Cookies on their whole path: a large cookies.txt (--cookies) loaded into the
// jar and the first request that carries the cookies of its host, and answers
// that set cookies on every picture. The jar finds a slot through a hash and a
// request looks only at its own host's cookies, so the time grows with the
// file and with the answers, not with their square. Goals: 100,000 lines and
// the first request in well under a second; 300 answers setting 50 cookies
// each about as fast as 300 answers setting none.
#include "HttpTestServer.h"
#include "net/CookieJar.h"
#include "net/URLSource2.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

// A browser export: most lines belong to other sites, a few to the host asked.
QString WriteCookiesFile(const QTemporaryDir& folder, int lines) {
    QByteArray text = "# Netscape HTTP Cookie File\n";
    for (int i = 0; i < lines; ++i) {
        const QByteArray domain =
            i % 1000 == 0 ? QByteArray("127.0.0.1\tFALSE")
                          : ".host" + QByteArray::number(i % 500) + ".example.com\tTRUE";
        text += domain + "\t/p" + QByteArray::number(i % 7) + "\tFALSE\t4102444800\tname" +
                QByteArray::number(i) + "\tvalue" + QByteArray::number(i) + '\n';
    }
    const QString path = folder.filePath(QStringLiteral("cookies.txt"));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(text);
    return path;
}

bool Fetch(CURLSource2& source, const QString& address) {
    ST_URLREQUEST request(address, QString(), 5000);
    return source.SendRequest(request, 0);
}

void LoadCookiesAndAskOnce(benchmark::State& state) {
    QTemporaryDir folder;
    const QString path = WriteCookiesFile(folder, int(state.range(0)));
    testsupport::HttpTestServer server;
    server.Serve("/p1/page", testsupport::HttpReply::Text("ok"));
    CURLSource2 source;
    for (auto _ : state) {
        CCookieJar::Instance().Clear();
        benchmark::DoNotOptimize(CCookieJar::Instance().LoadNetscapeFile(path));
        if (!Fetch(source, server.Url("/p1/page")))
            state.SkipWithError("the loopback request failed");
    }
    CCookieJar::Instance().Clear();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// 300 small answers in a row, each setting range(0) cookies.
void AnswersSettingCookies(benchmark::State& state) {
    testsupport::HttpTestServer server;
    server.SetKeepAlive(1000);
    testsupport::HttpReply reply = testsupport::HttpReply::Text("picture");
    for (int i = 0; i < state.range(0); ++i)
        reply.WithHeader("Set-Cookie", "track" + QByteArray::number(i) + "=" +
                                           QByteArray::number(i) + "; Path=/; Max-Age=3600");
    server.ServePrefix("/pic/", reply);
    CURLSource2 source;
    for (auto _ : state) {
        CCookieJar::Instance().Clear();
        for (int i = 0; i < 300; ++i) {
            if (!Fetch(source, server.Url(QStringLiteral("/pic/%1").arg(i))))
                state.SkipWithError("the loopback request failed");
        }
    }
    CCookieJar::Instance().Clear();
}

} // namespace

BENCHMARK(LoadCookiesAndAskOnce)
    ->Arg(10000)
    ->Arg(30000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(AnswersSettingCookies)->Arg(0)->Arg(50)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
