/*
 * Checks requests that write their body to a file: the content lands on disk and not in the
 * source's buffer, and a failed request leaves nothing behind. The tests list the whole folder,
 * not just the target name, so a helper file left over from writing would be noticed too. One test
 * compares the process's peak memory before and after a large transfer.
 */
#include "EngineFixture.h"

#include "TestSupport.h"

#include <sys/resource.h>

using testsupport::HttpReply;

namespace {

// Linux reports this figure in kilobytes. It is a high-water mark that never falls, so only the
// growth between two calls tells anything.
qint64 PeakResidentKB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}
} // namespace

TEST_F(EngineTest, BodyGoesToTheFileNotToMemory) {
    server.Serve("/pic.jpg", HttpReply::Generated(300000));
    request.outputFile = FilePath("pic.jpg");
    ASSERT_TRUE(Send("/pic.jpg"));
    EXPECT_EQ(testsupport::ReadAll(request.outputFile), testsupport::PatternOf(300000));
    EXPECT_TRUE(source.Body().isEmpty());
    // The byte count covers what was received, even though Body() stays empty for a file request.
    EXPECT_EQ(source.BodyBytes(), 300000);
    EXPECT_EQ(FolderEntries(), QStringList{QStringLiteral("pic.jpg")});
}

TEST_F(EngineTest, CompleteBodyReplacesAnExistingFile) {
    request.outputFile = FilePath("pic.jpg");
    // The old content is longer than "new", so writing over it without truncating would leave a
    // visible tail.
    ASSERT_TRUE(testsupport::WriteAll(request.outputFile, "older and longer content"));
    server.Serve("/pic.jpg", HttpReply::Text("new", 200, "image/jpeg"));
    ASSERT_TRUE(Send("/pic.jpg"));
    EXPECT_EQ(testsupport::ReadAll(request.outputFile), "new");
}

TEST_F(EngineTest, TargetNameAtTheFileSystemLimitIsWritten) {
    server.Serve("/pic.jpg", HttpReply::Text("data", 200, "image/jpeg"));
    // 250 characters plus ".jpg" make 254, one below the usual Linux limit of 255 bytes. A
    // temporary name built by adding a longer suffix to the target name would not fit.
    const QString name = QString(250, u'n') + QStringLiteral(".jpg");
    request.outputFile = folder.filePath(name);
    ASSERT_TRUE(Send("/pic.jpg"));
    EXPECT_EQ(testsupport::ReadAll(request.outputFile), "data");
    EXPECT_EQ(FolderEntries(), QStringList{name});
}

TEST_F(EngineTest, EmptyBodyMakesAnEmptyFile) {
    server.Serve("/empty", HttpReply::Text(""));
    request.outputFile = FilePath("empty.jpg");
    ASSERT_TRUE(Send("/empty"));
    // Checked separately, because QFileInfo also reports size 0 for a file that does not exist.
    EXPECT_TRUE(QFileInfo::exists(request.outputFile));
    EXPECT_EQ(QFileInfo(request.outputFile).size(), 0);
}

struct RefusedFileCase {
    const char* name;
    HttpReply reply;
    // Zero turns a limit off, here and for maxKB.
    std::uint32_t minKB;
    std::uint32_t maxKB;
};

void PrintTo(const RefusedFileCase& c, std::ostream* out) {
    *out << c.name;
}

class RefusedFile : public EngineTest, public ::testing::WithParamInterface<RefusedFileCase> {};

TEST_P(RefusedFile, LeavesNoFileBehind) {
    const RefusedFileCase& c = GetParam();
    server.Serve("/pic.jpg", c.reply);
    request.outputFile = FilePath("pic.jpg");
    request.minSizeKB = c.minKB;
    request.maxSizeKB = c.maxKB;
    EXPECT_FALSE(Send("/pic.jpg"));
    EXPECT_TRUE(FolderEntries().isEmpty()) << FolderEntries().join(u' ').toStdString();
}

// The size limits count 1024 bytes per KB. Pieces of 1000 bytes cross the 2 KB maximum (2048) with
// the third one, after writing has begun; 1000 bytes miss the 1 KB minimum, which shows only at
// the end because no length is announced.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, RefusedFile,
    ::testing::Values(
        RefusedFileCase{"ErrorStatus", HttpReply::Text("<h1>not found</h1>", 404), 0, 0},
        RefusedFileCase{"ErrorStatusWithoutBody", HttpReply::Text("", 500), 0, 0},
        RefusedFileCase{"CutShort", HttpReply::Generated(5000).CloseAt(2000), 0, 0},
        RefusedFileCase{"ChunkedCutShort", HttpReply::Generated(5000).Chunked({700}).CloseAt(3000),
                        0, 0},
        RefusedFileCase{"AboveMaximumWhileArriving", HttpReply::Generated(5000).Chunked({1000}), 0,
                        2},
        RefusedFileCase{"BelowMinimumAtTheEnd", HttpReply::Generated(1000).WithoutContentLength(),
                        1, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EngineTest, FolderThatCannotTakeTheFileFailsTheRequest) {
    server.Serve("/pic.jpg", HttpReply::Text("data"));
    request.outputFile = FilePath("no such folder/pic.jpg");
    EXPECT_FALSE(Send("/pic.jpg"));
}

TEST_F(EngineTest, LargeBodyStreamsToTheFileWithSmallMemory) {
    constexpr qint64 kSize = 64 * 1024 * 1024;
    server.Serve("/large.jpg", HttpReply::Generated(kSize));
    request.outputFile = FilePath("large.jpg");
    const qint64 peakBefore = PeakResidentKB();
    ASSERT_TRUE(Send("/large.jpg"));
    // Holding the 64 MiB body in memory would exceed this allowance four times over.
    EXPECT_LT(PeakResidentKB() - peakBefore, 16 * 1024) << "peak grew by more than 16 MiB";
    QFile file(request.outputFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.size(), kSize);
    // Samples the start, a point a third of the way in and the last 26 bytes. The pattern depends
    // on the offset, so a dropped block would shift the later samples.
    for (const qint64 at : {qint64(0), kSize / 3, kSize - 26}) {
        file.seek(at);
        QByteArray expected(26, '\0');
        testsupport::PatternBytes(at, expected.data(), 26);
        EXPECT_EQ(file.read(26), expected) << at;
    }
}
