// The legacy media reader over one hostile page: the input is the UTF-8 text
// of the first page, every later fetch fails. Read once with the address
// rewrite, once without and once with a stop after the first picture.
#include "FuzzCheck.h"

#include "sources/InstagramReader.h"
#include "util/StringCtrl.h"

#include <QList>

namespace {

struct ST_SEENPICTURE {
    QString address;
    QString caption;
};

struct ST_READRESULT {
    int pages = 0;
    QList<QString> addresses; // of every fetch, in order
    QList<ST_SEENPICTURE> pictures;
};

const QString kAlbumAddress = QStringLiteral("http://127.0.0.1:1/someone");
const QString kAlbumName = QStringLiteral("someone");
const QString kItemMarker = QStringLiteral("caption\"");
const QString kRewriteAnchor = QStringLiteral("com/hphotos-");

ST_READRESULT Read(const QString& page, int pictureMode, bool stopAfterFirst) {
    ST_READRESULT result;
    CInstagramReader reader(
        [&](const QString& address, QString& pageText, ST_PAGEFAILURE& failure) {
            failure.reason = QStringLiteral("none");
            result.addresses.append(address);
            if (result.addresses.size() > 1) {
                return false;
            }
            pageText = page;
            return true;
        },
        [&](const QString& address, const QString& caption) {
            result.pictures.append({address, caption});
        },
        [&] { return stopAfterFirst; });
    ST_INSTAGRAMREADER album;
    album.albumName = kAlbumName;
    album.albumAddress = kAlbumAddress;
    album.pictureMode = pictureMode;
    album.photoHost = QStringLiteral("photos.test:8080");
    result.pages = reader.ReadInstagramMedia(album).pages;
    return result;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString page = QString::fromUtf8(FuzzBytes(data, size));
    const int items = CountString(page, kItemMarker);
    const QString prefix = CInstagramReader::RewritePrefix(QStringLiteral("photos.test:8080"));

    const ST_READRESULT plain = Read(page, 0, false);
    const ST_READRESULT rewritten = Read(page, 1, false);
    const ST_READRESULT stopped = Read(page, 1, true);

    // One page with items asks for the next one; a page without ends the album.
    const int expectedPages = !page.isEmpty() && items > 0 ? 2 : 1;
    FUZZ_CHECK(plain.pages == expectedPages && rewritten.pages == expectedPages);
    FUZZ_CHECK(plain.addresses.size() == expectedPages);
    FUZZ_CHECK(plain.addresses.first() == kAlbumAddress);
    if (expectedPages == 2) {
        const QString next = plain.addresses.at(1);
        const QString nextBase = kAlbumAddress + QStringLiteral("/media?max_id=");
        FUZZ_CHECK(next.startsWith(nextBase));
        FUZZ_CHECK(!next.mid(nextBase.size()).contains(u'"'));
    }

    FUZZ_CHECK(plain.pictures.size() <= items);
    FUZZ_CHECK(rewritten.pictures.size() == plain.pictures.size());
    for (qsizetype i = 0; i < plain.pictures.size(); ++i) {
        const ST_SEENPICTURE& picture = plain.pictures.at(i);
        FUZZ_CHECK(!picture.caption.isEmpty());
        FUZZ_CHECK(!picture.address.contains(QStringLiteral("\",")));
        FUZZ_CHECK(rewritten.pictures.at(i).caption == picture.caption);
        // The rewrite keeps everything after the first anchor and nothing before it.
        const qsizetype anchor = picture.address.indexOf(kRewriteAnchor);
        const QString expected = anchor < 0
                                     ? picture.address
                                     : prefix + picture.address.mid(anchor + kRewriteAnchor.size());
        FUZZ_CHECK(rewritten.pictures.at(i).address == expected);
    }

    // A stop ends the listing right after the picture handed over.
    FUZZ_CHECK(stopped.pictures.size() == std::min<qsizetype>(1, plain.pictures.size()));
    FUZZ_CHECK(stopped.addresses.size() == (plain.pictures.isEmpty() ? expectedPages : 1));
    return 0;
}
