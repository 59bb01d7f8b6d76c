// The request engine against a hostile server: pages that never end or
// inflate without bound, files that never end or trickle, text where a picture
// is due, compressed pictures, a disk near its floor, a symlink planted at the
// target. Every request ends by itself, within its bounds, and writes nothing
// but a whole file of the right data.
#include "EngineFixture.h"

#include "TestSupport.h"
#include "net/PageLimits.h"

#include <QFile>
#include <QFileInfo>

using testsupport::HttpReply;

namespace {

constexpr qint64 KIB = 1024;
constexpr qint64 MIB = 1024 * KIB;
constexpr qint64 ENDLESS = qint64(1) << 40; // a body no test waits for
const QByteArray JPEG = QByteArray("\xFF\xD8\xFF\xE0", 4) + QByteArray(5000, 'j');
// The length is given because the literal holds zero bytes; without it the array would end at the
// first of them, after five bytes.
const QByteArray WEBP("RIFF\x10\0\0\0WEBPVP8 ....", 20);

class HostileEngineTest : public EngineTest {
protected:
    HostileEngineTest() {
        // Ten seconds is long enough that a case ends by the bound it tests and not by a time-out.
        request.stepTimeout = 10000;
        request.readTimeout = 10000;
    }
    void ExpectNoFileLeft() const {
        // The listing includes hidden files, so a temporary file with a leading dot would be found
        // too.
        EXPECT_TRUE(FolderEntries().isEmpty()) << FolderEntries().join(u' ').toStdString();
    }
};

struct PageCase {
    const char* name;
    HttpReply reply;
    QByteArray beginCut;
};

// GoogleTest finds this overload through the namespace of the type. Without it a failure message
// would show the raw bytes of the struct instead of the case's name.
void PrintTo(const PageCase& c, std::ostream* out) {
    *out << c.name;
}

// The fixture already derives from the test class, so the parameter comes in through the interface
// class; TestWithParam would bring in a second test base.
class OversizedPage : public HostileEngineTest, public ::testing::WithParamInterface<PageCase> {};

TEST_P(OversizedPage, FailsAsPageTooLargeWithinTheCap) {
    const PageCase& c = GetParam();
    server.Serve("/page", c.reply);
    request.beginCut = c.beginCut;
    // No maximum (the legacy pages), and the API reader's maximum of the same size.
    for (const std::uint32_t maxKB : {0u, 32u * 1024u}) {
        SCOPED_TRACE(maxKB);
        request.maxSizeKB = maxKB;
        EXPECT_FALSE(Send("/page"));
        EXPECT_TRUE(source.PageTooLarge());
        EXPECT_EQ(source.Failure(), RequestFailure::PageTooLarge);
        // Two sizes are bounded: what is held in memory after inflating and cutting, and what came
        // over the wire. The second may pass the cap by up to one MiB, since the excess is noticed
        // after it has arrived.
        EXPECT_LE(source.Body().size(), kMaxPageBytes);
        EXPECT_LE(source.BodyBytes(), kMaxPageBytes + MIB);
    }
}

// Zeros compress about a thousandfold, so a small reply turns into a huge page. The limit on wire
// bytes would not catch it, the one on inflated bytes has to.
QByteArray ZeroBomb(qint64 inflated) {
    return testsupport::Compress(QByteArray(qsizetype(inflated), '\0'));
}

// The cases differ in how the excess shows: by counting as chunks arrive, by a Content-Length one
// byte over the cap, or by inflating. The name of each case becomes part of the test name, so it
// has to be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Hostile, OversizedPage,
    ::testing::Values(
        PageCase{"Endless", HttpReply::Generated(ENDLESS).Chunked({65536}), {}},
        PageCase{"AnnouncedTooLarge", HttpReply::Generated(kMaxPageBytes + 1), {}},
        // The cut keeps the held body tiny; the bytes on the wire still count.
        PageCase{"EndlessButCutSmall", HttpReply::Generated(ENDLESS).Chunked({65536}), "xyz"},
        PageCase{
            "GzipInflatingBeyondTheCap",
            HttpReply::Text(ZeroBomb(kMaxPageBytes + MIB)).WithHeader("Content-Encoding", "gzip"),
            {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HostileEngineTest, PageJustWithinTheCapIsRead) {
    // The same kind of body as the bomb, but one MiB inflated: what fails there is the size, not
    // the compression.
    server.Serve("/page", HttpReply::Text(ZeroBomb(MIB)).WithHeader("Content-Encoding", "gzip"));
    EXPECT_TRUE(Send("/page"));
    EXPECT_FALSE(source.PageTooLarge());
    EXPECT_EQ(source.Failure(), RequestFailure::None);
}

struct FileCase {
    const char* name;
    HttpReply reply;
    RequestFailure failure; // None: written
    QByteArray written;     // the file's bytes when written
};

void PrintTo(const FileCase& c, std::ostream* out) {
    *out << c.name;
}

class MediaFile : public HostileEngineTest, public ::testing::WithParamInterface<FileCase> {};

TEST_P(MediaFile, IsWrittenDecodedOrRefusedWhole) {
    const FileCase& c = GetParam();
    server.Serve("/pic.jpg", c.reply);
    request.outputFile = FilePath("pic.jpg");
    request.mediaOnly = true;

    const bool written = Send("/pic.jpg", 3);

    EXPECT_EQ(written, c.failure == RequestFailure::None);
    EXPECT_EQ(source.Failure(), c.failure);
    if (written) {
        EXPECT_EQ(testsupport::ReadAll(request.outputFile), c.written);
        // The exact listing shows that the temporary file is gone as well as that the picture is
        // there.
        EXPECT_EQ(FolderEntries(), QStringList{QStringLiteral("pic.jpg")});
    } else {
        ExpectNoFileLeft();
    }
}

// The wrapper is how the bytes are really packed, the name is what the header claims; callers have
// to pass a matching pair. In HTTP, deflate means the zlib wrapper.
HttpReply Encoded(const QByteArray& bytes, testsupport::Deflate wrapper, const QByteArray& name) {
    return HttpReply::Text(testsupport::Compress(bytes, wrapper), 200, "image/jpeg")
        .WithHeader("Content-Encoding", name);
}

// The bytes decide, not the label: a picture served as text is written, a page or a JSON message
// is refused. Chunks of 7 bytes spread the compressed stream over many pieces, so the decoder has
// to carry its state from one to the next. An encoding the engine does not decode fails the
// request, because the file would otherwise hold packed bytes under a picture's name.
INSTANTIATE_TEST_SUITE_P(
    Hostile, MediaFile,
    ::testing::Values(
        FileCase{"HtmlPage",
                 HttpReply::Text("<html><body>log in</body></html>"),
                 RequestFailure::NotMedia,
                 {}},
        FileCase{"JsonMessage",
                 HttpReply::Text(R"({"message":"checkpoint_required"})", 200, "application/json"),
                 RequestFailure::NotMedia,
                 {}},
        FileCase{"ShortPlainText",
                 HttpReply::Text("no", 200, "text/plain"),
                 RequestFailure::NotMedia,
                 {}},
        FileCase{"PictureLabelledAsHtml", HttpReply::Text(JPEG), RequestFailure::None, JPEG},
        FileCase{"WebpLabelledAsText", HttpReply::Text(WEBP, 200, "text/plain"),
                 RequestFailure::None, WEBP},
        FileCase{"GzipPicture", Encoded(JPEG, testsupport::Deflate::Gzip, "gzip"),
                 RequestFailure::None, JPEG},
        FileCase{"DeflatePicture", Encoded(JPEG, testsupport::Deflate::Zlib, "deflate"),
                 RequestFailure::None, JPEG},
        FileCase{"GzipPictureInSmallChunks",
                 Encoded(JPEG, testsupport::Deflate::Gzip, "gzip").Chunked({7}),
                 RequestFailure::None, JPEG},
        FileCase{"GzipBrokenOff",
                 [] {
                     HttpReply reply = Encoded(JPEG, testsupport::Deflate::Gzip, "gzip");
                     // A gzip stream ends in an 8-byte trailer, so this takes the trailer and the
                     // last two bytes of the packed data. The start still inflates, and the
                     // missing end has to fail the whole file.
                     reply.body.chop(10);
                     return reply;
                 }(),
                 RequestFailure::Encoding,
                 {}},
        FileCase{"UnknownEncoding",
                 HttpReply::Text(JPEG, 200, "image/jpeg").WithHeader("Content-Encoding", "br"),
                 RequestFailure::Encoding,
                 {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HostileEngineTest, EndlessFileEndsAtTheSizeCap) {
    request.outputFile = FilePath("pic.jpg");
    request.sizeCapBytes = MIB;
    // The size is unknown in the first and third reply, so the cap has to be found by counting;
    // the second states it in its header. The same request and fetch object serve all three, so a
    // failure may not spoil the next send.
    for (const HttpReply& reply : {HttpReply::Generated(ENDLESS).Chunked({65536}),
                                   HttpReply::Generated(2 * MIB), // announced: refused at once
                                   HttpReply::Generated(2 * MIB).WithoutContentLength()}) {
        server.Serve("/pic.jpg", reply);
        EXPECT_FALSE(Send("/pic.jpg"));
        EXPECT_EQ(source.Failure(), RequestFailure::SizeCap);
        EXPECT_LE(source.BodyBytes(), 2 * MIB);
        ExpectNoFileLeft();
    }
    // Exactly one MiB passes: the cap is the largest size allowed, not the first one refused.
    server.Serve("/pic.jpg", HttpReply::Generated(MIB));
    EXPECT_TRUE(Send("/pic.jpg"));
    EXPECT_EQ(QFileInfo(request.outputFile).size(), MIB);
}

// Bytes keep coming, so the read time-out never fires; the low-speed limit does.
TEST_F(HostileEngineTest, TrickleFailsAtTheLowSpeedLimit) {
    server.Serve("/pic.jpg", HttpReply::Generated(ENDLESS).Drip(50, 200));
    request.outputFile = FilePath("pic.jpg");
    // Far below the fixture's ten seconds, so the elapsed time shows which limit ended the
    // request, not just the failure code.
    request.lowSpeedTimeSec = 2;
    const auto start = std::chrono::steady_clock::now();

    EXPECT_FALSE(Send("/pic.jpg"));

    EXPECT_EQ(source.Failure(), RequestFailure::TooSlow);
    EXPECT_LT(MillisecondsSince(start), 9000); // well before the 10 s read time-out
    ExpectNoFileLeft();
}

TEST_F(HostileEngineTest, DiskUnderTheFloorRefusesTheFileAtItsStart) {
    request.outputFile = FilePath("pic.jpg");
    request.diskFloorBytes = qint64(1) << 60; // more than any disk has free
    // The first reply states its length and the second does not; the floor has to refuse both, so
    // it may not depend on a known size.
    for (const HttpReply& reply :
         {HttpReply::Generated(MIB), HttpReply::Generated(16 * MIB).Chunked({65536})}) {
        server.Serve("/pic.jpg", reply);
        EXPECT_FALSE(Send("/pic.jpg"));
        EXPECT_EQ(source.Failure(), RequestFailure::LowDiskSpace);
        ExpectNoFileLeft();
    }
}

TEST_F(HostileEngineTest, SymlinkAtTheTargetIsReplacedNotFollowed) {
    QTemporaryDir elsewhere;
    const QString victim = elsewhere.filePath(QStringLiteral("victim"));
    ASSERT_TRUE(testsupport::WriteAll(victim, "precious"));
    request.outputFile = FilePath("pic.jpg");
    // Creates the link at the download's target, pointing to the victim in the other folder. A
    // write that followed it would change the victim.
    ASSERT_TRUE(QFile::link(victim, request.outputFile));
    server.Serve("/pic.jpg", HttpReply::Text(JPEG, 200, "image/jpeg"));

    EXPECT_TRUE(Send("/pic.jpg"));

    EXPECT_EQ(testsupport::ReadAll(victim), "precious");
    // Without this check a link whose target was left alone could pass for a proper result. The
    // target has to be a regular file of its own now.
    EXPECT_FALSE(QFileInfo(request.outputFile).isSymLink());
    EXPECT_EQ(testsupport::ReadAll(request.outputFile), JPEG);
}

} // namespace
