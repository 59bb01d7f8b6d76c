#include "net/GzipInflate.h"
#include "HttpTestReply.h"
#include "QtPrinters.h"

#include <gtest/gtest.h>

using testsupport::Compress;
using testsupport::Deflate;

namespace {
// The numbered lines repeat enough to compress well but differ from each other, so a lost or
// swapped block shows.
QByteArray SamplePage() {
    QByteArray page;
    for (int i = 0; i < 2000; ++i)
        page += "<li>item " + QByteArray::number(i) + "</li>\n";
    return page;
}
} // namespace

TEST(GzipInflate, GzipAndZlibStreamsInflateWhole) {
    const QByteArray page = SamplePage();
    for (const Deflate wrapper : {Deflate::Gzip, Deflate::Zlib}) {
        const QByteArray packed = Compress(page, wrapper);
        QByteArray out;
        EXPECT_TRUE(GzipInflate(packed.constData(), packed.size(), out));
        EXPECT_EQ(out, page);
    }
}

TEST(GzipInflate, AppendsToWhatTheOutputHolds) {
    const QByteArray packed = Compress("tail");
    QByteArray out = "head-";
    EXPECT_TRUE(GzipInflate(packed.constData(), packed.size(), out));
    EXPECT_EQ(out, "head-tail");
}

TEST(GzipInflate, RawDeflateWithoutHeaderFails) {
    const QByteArray packed = Compress(SamplePage(), Deflate::Raw);
    QByteArray out;
    EXPECT_FALSE(GzipInflate(packed.constData(), packed.size(), out));
}

TEST(GzipInflate, TruncatedStreamFailsAndKeepsItsStart) {
    const QByteArray page = SamplePage();
    const QByteArray packed = Compress(page);
    QByteArray out;
    // Half the stream never reaches its end, so the call fails although the decoded start stays in
    // the output. Callers must go by the return value, not by whether the output holds something.
    EXPECT_FALSE(GzipInflate(packed.constData(), packed.size() / 2, out));
    EXPECT_FALSE(out.isEmpty());
    EXPECT_TRUE(page.startsWith(out));
}

TEST(GzipInflate, EmptyInputFails) {
    QByteArray out;
    EXPECT_FALSE(GzipInflate("", 0, out));
    EXPECT_TRUE(out.isEmpty());
}

TEST(GzipInflate, OutputStopsAtTheCap) {
    const QByteArray packed = Compress(QByteArray(kInflateOutputCap + 1, 'z'));
    QByteArray out;
    EXPECT_FALSE(GzipInflate(packed.constData(), packed.size(), out));
    EXPECT_EQ(out.size(), kInflateOutputCap);

    const QByteArray exact = Compress(QByteArray(kInflateOutputCap, 'z'));
    // Output is appended, so the full buffer from the first half must be emptied; the cap itself
    // is still a success, one byte more is not.
    out.clear();
    EXPECT_TRUE(GzipInflate(exact.constData(), exact.size(), out));
    EXPECT_EQ(out.size(), kInflateOutputCap);
}
