// One picture download against a loopback server: the caps that end a file
// without a maximum of the user's (pictures and videos apart), the disk floor
// and the reasons a failed picture is told with.
#include "download/DownloadWorker.h"

#include "HttpTestServer.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <mutex>

using testsupport::HttpReply;

namespace {

constexpr qint64 MIB = 1024 * 1024;

class DownloadWorkerTest : public ::testing::Test {
protected:
    // Sets limits small enough for the boundary bodies to stay at a few MiB, and collects what the
    // worker reports through its two callbacks. The callbacks capture this, so params must not be
    // used after the fixture is gone.
    DownloadWorkerTest() {
        params.limits.pictureCapBytes = MIB;
        params.limits.videoCapBytes = 2 * MIB;
        // Free space cannot be below zero, so the disk check stays out of the way except in the
        // test that raises the floor.
        params.limits.diskFloorBytes = 0;
        params.onLowDiskSpace = [this](const QString& message) {
            const std::lock_guard lock(mutex);
            lowDiskMessages.append(message);
        };
        params.onPictureFailed = [this](const QString& name, const QString& reason) {
            const std::lock_guard lock(mutex);
            // Name and reason are joined with a bar, so one string comparison checks both, as in
            // "b.jpg|...".
            reasons.append(name + u'|' + reason);
        };
    }

    // Runs the worker to its end on the calling thread. The folder is passed with a closing
    // separator, and the result says whether the picture was stored.
    bool Download(const QString& fileName) {
        const CPictureList::Entry entry{server.Url("/file"), fileName, QString()};
        return DownloadWorkerFunc(entry, folder.path() + QDir::separator(), params, nullptr);
    }
    // Hidden files are included because temporary names begin with a dot and would otherwise
    // escape the checks for leftovers.
    QStringList Files() const { return QDir(folder.path()).entryList(QDir::Files | QDir::Hidden); }

    testsupport::HttpTestServer server;
    QTemporaryDir folder;
    ST_DOWNLOADPARAMS params;
    // Guards both message lists while a callback appends. The tests read them without the lock,
    // after the download call has returned.
    std::mutex mutex;
    QStringList lowDiskMessages;
    QStringList reasons;
};

TEST_F(DownloadWorkerTest, FileWithoutAMaximumEndsAtThePictureOrVideoCap) {
    const struct {
        const char* fileName;
        qint64 size;
        bool written;
        const char16_t* reason;
    } cases[] = {
        {"a.jpg", MIB, true, nullptr},
        {"b.jpg", MIB + 1, false, u"b.jpg|图片超过1 MB，已放弃"},
        {"c.mp4", 2 * MIB, true, nullptr},
        {"d.MOV", 2 * MIB + 1, false, u"d.MOV|视频超过2 MB，已放弃"},
        {"e.webm", MIB + 1, true, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fileName);
        reasons.clear();
        // A chunked reply announces no length, so an excess can only be noticed while the body is
        // arriving.
        server.Serve("/file", HttpReply::Generated(c.size).Chunked({65536}));
        EXPECT_EQ(Download(QString::fromLatin1(c.fileName)), c.written);
        EXPECT_EQ(Files().contains(QString::fromLatin1(c.fileName)), c.written);
        EXPECT_EQ(reasons, c.reason ? QStringList{QString::fromUtf16(c.reason)} : QStringList());
    }
    // The three accepted files remain: a.jpg, c.mp4 and e.webm.
    EXPECT_EQ(Files().size(), 3); // no temporary file stayed
}

// A body of the given size starting with the given bytes.
QByteArray BodyStartingWith(const QByteArray& head, qint64 size) {
    QByteArray body = head;
    // Pads with x behind the head; a size smaller than the head would cut the head instead.
    body.resize(size, 'x');
    return body;
}

TEST_F(DownloadWorkerTest, CapFollowsTheAnswersTypeAndBytesBeforeTheName) {
    // The length is given because the literal holds zero bytes, at which a plain C string would
    // end. The literal is split after \x20 because the f of ftyp is itself a hex digit and would
    // be read into the escape.
    const QByteArray mp4("\0\0\0\x20"
                         "ftypisom\0\0\x02\0",
                         16);
    const QByteArray jpeg("\xFF\xD8\xFF\xE0\0\x10JFIF\0\x01", 12);
    // The size of 1.5 MiB lies between the two caps, so v1 and v2 pass only as videos. In v3 and
    // p2 the announced type contradicts the first bytes, and the bytes decide: v3 is told with the
    // video cap despite image/jpeg, p2 with the picture cap despite video/mp4.
    const struct {
        const char* fileName;
        const char* type;
        const QByteArray& head;
        qint64 size;
        bool written;
        const char16_t* reason;
    } cases[] = {
        // A video whose address had no extension: named .jpg, capped as a video.
        {"v1.jpg", "video/mp4", mp4, MIB + MIB / 2, true, nullptr},
        {"v2.jpg", "application/octet-stream", mp4, MIB + MIB / 2, true, nullptr},
        {"v3.jpg", "image/jpeg", mp4, 2 * MIB + 1, false, u"v3.jpg|视频超过2 MB，已放弃"},
        // A picture whose address ends in .mp4: capped as a picture.
        {"p1.mp4", "image/jpeg", jpeg, MIB + 1, false, u"p1.mp4|图片超过1 MB，已放弃"},
        {"p2.mp4", "video/mp4", jpeg, MIB + 1, false, u"p2.mp4|图片超过1 MB，已放弃"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fileName);
        reasons.clear();
        for (const bool chunked : {false, true}) { // announced length, or none
            HttpReply reply = HttpReply::Text(BodyStartingWith(c.head, c.size), 200, c.type);
            server.Serve("/file", chunked ? reply.Chunked({65536}) : reply);
            EXPECT_EQ(Download(QString::fromLatin1(c.fileName)), c.written) << chunked;
            EXPECT_EQ(Files().contains(QString::fromLatin1(c.fileName)), c.written);
            // Without this the second pass would find the first pass's file, and the check for an
            // empty folder at the end would fail.
            QFile::remove(folder.filePath(QString::fromLatin1(c.fileName)));
        }
        const QString reason = c.reason ? QString::fromUtf16(c.reason) : QString();
        // Both passes, with and without an announced length, must give the same reason, hence the
        // pair.
        EXPECT_EQ(reasons, c.reason ? (QStringList{reason, reason}) : QStringList());
    }
    EXPECT_TRUE(Files().isEmpty()); // no temporary file stayed
}

TEST_F(DownloadWorkerTest, MaximumOfTheUserReplacesTheCap) {
    // The body of 3 MiB is 3072 KB: under this maximum, but three times the picture cap that would
    // otherwise end it.
    params.maxKB = 4096;
    server.Serve("/file", HttpReply::Generated(3 * MIB));
    EXPECT_TRUE(Download(QStringLiteral("a.jpg")));
}

TEST_F(DownloadWorkerTest, PictureOutsideTheUsersLimitsIsSkippedWithoutAReason) {
    // Announced or not, smaller than the minimum or larger than the maximum.
    const struct {
        // The body of 6000 bytes is below 8 KB and above 4 KB, so each case breaks the one limit
        // that is not zero.
        std::uint32_t minKB, maxKB;
        bool chunked;
    } cases[] = {{8, 0, false}, {8, 0, true}, {0, 4, false}, {0, 4, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.minKB << '/' << c.maxKB << '/' << c.chunked);
        params.minKB = c.minKB;
        params.maxKB = c.maxKB;
        HttpReply reply = HttpReply::Generated(6000);
        server.Serve("/file", c.chunked ? reply.Chunked({1000}) : reply);
        const CPictureList::Entry entry{server.Url("/file"), QStringLiteral("a.jpg"), QString()};
        // Called directly because the outcome tells a skipped picture from a failed one, which the
        // worker's bool cannot.
        EXPECT_EQ(DownloadPicture(entry, folder.path() + QDir::separator(), params, nullptr),
                  PictureOutcome::Skipped);
        EXPECT_TRUE(Files().isEmpty());
    }
    // The list is not cleared between the cases, so this one check covers all four.
    EXPECT_TRUE(reasons.isEmpty());
}

TEST_F(DownloadWorkerTest, TextPageInsteadOfAPictureFailsWithItsReason) {
    // The body is far below every cap, so only its being text can make it fail.
    server.Serve("/file", HttpReply::Text("<html>please log in</html>"));
    EXPECT_FALSE(Download(QStringLiteral("a.jpg")));
    EXPECT_TRUE(Files().isEmpty());
    EXPECT_EQ(reasons, QStringList{QStringLiteral("a.jpg|服务器返回的是网页或文本，不是图片")});
}

TEST_F(DownloadWorkerTest, PartOfAPictureFailsWithItsReason) {
    // The 5000 bytes match the range they announce; it is the total of 90000 that shows the file
    // to be incomplete.
    server.Serve("/file", HttpReply::Generated(5000).WithStatus(206).WithHeader(
                              "Content-Range", "bytes 0-4999/90000"));
    EXPECT_FALSE(Download(QStringLiteral("a.jpg")));
    EXPECT_TRUE(Files().isEmpty());
    EXPECT_EQ(reasons, QStringList{QStringLiteral("a.jpg|服务器返回的文件不完整，已放弃")});
}

TEST_F(DownloadWorkerTest, DiskUnderTheFloorFailsBeforeAnyRequest) {
    // The shift needs a 64-bit operand, as 50 exceeds the width of an int. In units of 2^30 bytes
    // this is 2^20, the 1048576 GB expected in the message.
    params.limits.diskFloorBytes = qint64(1) << 50; // a pebibyte
    // The address would answer properly, so a request count of zero shows that the disk check
    // comes first.
    server.Serve("/file", HttpReply::Generated(1000));
    EXPECT_FALSE(Download(QStringLiteral("a.jpg")));
    EXPECT_EQ(server.RequestCount(), 0);
    // Stops the test here if nothing was reported, since first() must not be called on an empty
    // list.
    ASSERT_EQ(lowDiskMessages.size(), 1);
    EXPECT_TRUE(lowDiskMessages.first().contains(QStringLiteral("剩余空间不足1048576 GB")))
        << lowDiskMessages.first().toStdString();
    // Lack of space is told once through its own callback and not also as the failure of this
    // picture.
    EXPECT_TRUE(reasons.isEmpty());
}

} // namespace
