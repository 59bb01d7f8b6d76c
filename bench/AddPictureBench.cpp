// Naming a long listing: pictures that all carry the same caption (every
// picture after the first needs a numbered variant), and pictures with captions
// of their own. Goal: 20,000 pictures in well under a second, and a time that
// grows with the listing, not faster (the reported complexity).
#include "download/Naming.h"
#include "download/NamingHost.h"
#include "download/PictureList.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QStringList>
#include <QTemporaryDir>

namespace {

class CBenchNamingHost : public CNamingHost {
public:
    // Names have to be built from the caption here, otherwise the two benchmarks would not differ
    // in the way they are meant to.
    CBenchNamingHost() {
        settings.namingMode = NAMING_DESCRIPTION;
        settings.folderMode = FOLDER_NONE;
        row.albumName = QStringLiteral("album");
    }
    SaveSettings CurrentSaveSettings() const override { return settings; }
    ST_PERLISTRECORD AlbumRow(int) const override { return row; }
    int AlbumCount() const override { return 1; }
    int ChosenAlbumCount() const override { return 1; }
    QString ListFolder1() const override { return {}; }
    QString PreviousMarker() const override { return marker; }
    void SetPreviousMarker(const QString& value) override { marker = value; }
    void EndAlbumListing() override {}
    void SetProgressText(const QString&) override {}

private:
    // The empty braces value-initialise the struct, because the constructor assigns just two of
    // its fields.
    SaveSettings settings{};
    ST_PERLISTRECORD row;
    QString marker;
};

void AddPictureSameCaption(benchmark::State& state) {
    QTemporaryDir folder;
    CBenchNamingHost host;
    CPictureList list;
    const QString address = QStringLiteral("http://127.0.0.1/p/1.jpg");
    const QString caption = QStringLiteral("Sunset over the bay");
    for (auto _ : state) {
        // Emptying the list is part of the timed loop: without it the second pass would start with
        // the first pass's names already taken. The host is not rebuilt, so its marker carries
        // over from pass to pass.
        list.Clear();
        // QTemporaryDir::path() has no trailing separator, so one is added.
        list.SetFolder(folder.path() + QDir::separator());
        for (int i = 0; i < state.range(0); ++i)
            AddPicture(host, list, address, caption, QString(), 0);
        benchmark::DoNotOptimize(list.Count());
    }
    // Ten passes over 5,000 pictures count as 50,000 items, from which the library derives a rate
    // per second.
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetComplexityN(state.range(0));
}

void AddPictureOwnCaptions(benchmark::State& state) {
    QTemporaryDir folder;
    CBenchNamingHost host;
    CPictureList list;
    QStringList addresses;
    QStringList captions;
    // The strings are built before the timed loop, so formatting them is not measured.
    for (int i = 0; i < state.range(0); ++i) {
        addresses.append(QStringLiteral("http://127.0.0.1/p/%1.jpg").arg(i));
        captions.append(
            QStringLiteral("Day %1 of the trip, a longer caption as people write").arg(i));
    }
    for (auto _ : state) {
        list.Clear();
        list.SetFolder(folder.path() + QDir::separator());
        for (int i = 0; i < state.range(0); ++i)
            AddPicture(host, list, addresses[i], captions[i], QString(), 0);
        benchmark::DoNotOptimize(list.Count());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetComplexityN(state.range(0));
}

} // namespace

// Complexity() fits a growth curve through the sizes below. From 5,000 to 20,000 pictures, linear
// work takes about four times as long and quadratic work about sixteen times.
BENCHMARK(AddPictureSameCaption)
    ->Arg(5000)
    ->Arg(10000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
BENCHMARK(AddPictureOwnCaptions)
    ->Arg(5000)
    ->Arg(10000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

BENCHMARK_MAIN();
