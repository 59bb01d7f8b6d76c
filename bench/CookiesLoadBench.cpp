// Loading a large cookies.txt (--cookies): every line finds its slot through
// a hash, so the time grows with the file, not with its square. Goal: 30,000
// lines in well under a second (a list search took 25 s).
#include "net/CookieJar.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

QString WriteCookiesFile(const QTemporaryDir& folder, int lines) {
    QByteArray text = "# Netscape HTTP Cookie File\n";
    for (int i = 0; i < lines; ++i) {
        text += ".host" + QByteArray::number(i % 500) + ".example.com\tTRUE\t/p" +
                QByteArray::number(i % 7) + "\tFALSE\t4102444800\tname" + QByteArray::number(i) +
                "\tvalue" + QByteArray::number(i) + '\n';
    }
    const QString path = folder.filePath(QStringLiteral("cookies.txt"));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(text);
    return path;
}

void LoadCookiesFile(benchmark::State& state) {
    QTemporaryDir folder;
    const QString path = WriteCookiesFile(folder, int(state.range(0)));
    for (auto _ : state) {
        CCookieJar jar;
        benchmark::DoNotOptimize(jar.LoadNetscapeFile(path));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

} // namespace

BENCHMARK(LoadCookiesFile)->Arg(10000)->Arg(30000)->Arg(100000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
