// Naming a long listing of pictures that all carry the same caption: every
// picture after the first needs a numbered variant. Goal: 20,000 pictures in
// well under a second.
#include "download/Naming.h"
#include "download/NamingHost.h"
#include "download/PictureList.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QTemporaryDir>

namespace {

class CBenchNamingHost : public CNamingHost {
public:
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
        list.Clear();
        list.SetFolder(folder.path() + QDir::separator());
        for (int i = 0; i < state.range(0); ++i)
            AddPicture(host, list, address, caption, QString(), 0);
        benchmark::DoNotOptimize(list.Count());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

} // namespace

BENCHMARK(AddPictureSameCaption)->Arg(20000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
