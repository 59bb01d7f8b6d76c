#include "settings/SettingsStore.h"
#include "settings/ExtendedSettings.h"
#include "settings/Ini.h"

#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <cstring>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

quint16 U16At(const QByteArray& bytes, qsizetype offset) {
    return qFromLittleEndian<quint16>(bytes.constData() + offset);
}

void PutU16(QByteArray& bytes, qsizetype offset, quint16 value) {
    qToLittleEndian<quint16>(value, bytes.data() + offset);
}

class SettingsStoreTest : public ::testing::Test {
protected:
    QString Folder() const { return QDir::toNativeSeparators(dir_.path()) + QDir::separator(); }
    QString SoftDat() const { return SettingsFilePath(Folder()); }

    QTemporaryDir dir_;
    SettingsBlock block_{};
};

TEST_F(SettingsStoreTest, FirstRunWritesDefaultsAtTheirOffsets) {
    EXPECT_TRUE(LoadSettings(Folder(), block_));

    const QByteArray file = testsupport::ReadAll(SoftDat());
    ASSERT_EQ(file.size(), SETTINGS_BLOCK_SIZE);
    // Slot 17: download parameters at 136, naming settings at 8420.
    EXPECT_EQ(U16At(file, 136), 0);  // minimum size
    EXPECT_EQ(U16At(file, 138), 0);  // maximum size
    EXPECT_EQ(U16At(file, 140), 5);  // threads
    EXPECT_EQ(U16At(file, 142), 30); // time-out
    EXPECT_EQ(file.mid(8420, 10), QByteArray("?\0002\0)\0 \0\0\0", 10));
    EXPECT_EQ(U16At(file, 672 + 484 * 7), 0x0082);
    EXPECT_EQ(static_cast<quint8>(file.at(674 + 484 * 8)), 1);
    EXPECT_EQ(U16At(file, 672 + 484 * 11), 0x0002);
    EXPECT_EQ(U16At(file, 672 + 484 * 16), 0x0002);
    EXPECT_EQ(U16At(file, 672 + 484 * 17), 0);
    EXPECT_EQ(file, QByteArray(reinterpret_cast<const char*>(&block_), SETTINGS_BLOCK_SIZE));
}

TEST_F(SettingsStoreTest, LoadRepairsDownloadParametersAndKeepsTheRest) {
    struct Case {
        quint16 threads, timeout, expectedThreads, expectedTimeout;
    };
    const Case cases[] = {{16, 9, 5, 30}, {15, 10, 15, 10}, {0, 0, 5, 30}, {1, 65535, 1, 65535}};
    for (const Case& c : cases) {
        QByteArray file(SETTINGS_BLOCK_SIZE, '\0');
        PutU16(file, 136, 700); // sizes are never checked
        PutU16(file, 138, 9);
        PutU16(file, 140, c.threads);
        PutU16(file, 142, c.timeout);
        ASSERT_TRUE(testsupport::WriteAll(SoftDat(), file));

        EXPECT_FALSE(LoadSettings(Folder(), block_));
        EXPECT_EQ(block_.down[17].minSizeKB, 700);
        EXPECT_EQ(block_.down[17].maxSizeKB, 9);
        EXPECT_EQ(block_.down[17].threads, c.expectedThreads) << c.threads;
        EXPECT_EQ(block_.down[17].timeoutSec, c.expectedTimeout) << c.timeout;
        // Not a first run: no per-source defaults.
        EXPECT_EQ(FixedText(block_.save[17].prefix), QString());
        EXPECT_EQ(block_.save[7].options, 0);
        // The repair is stored at once.
        EXPECT_EQ(U16At(testsupport::ReadAll(SoftDat()), 140), c.expectedThreads);
    }
}

TEST_F(SettingsStoreTest, ShortFileReadsZeroTailAndLongFileIsCut) {
    QByteArray shortFile(200, '\0');
    PutU16(shortFile, 140, 7);
    ASSERT_TRUE(testsupport::WriteAll(SoftDat(), shortFile));
    std::memset(&block_, 0xAB, sizeof block_); // stale content must not survive

    EXPECT_FALSE(LoadSettings(Folder(), block_));
    EXPECT_EQ(block_.down[17].threads, 7);
    EXPECT_EQ(block_.down[23].threads, 5); // beyond the file: zero, then repaired
    EXPECT_EQ(HistoryItems(block_, HISTORY_ADDRESS), QStringList());
    EXPECT_EQ(testsupport::ReadAll(SoftDat()).size(), SETTINGS_BLOCK_SIZE);

    QByteArray longFile(SETTINGS_BLOCK_SIZE + 100, 'x');
    ASSERT_TRUE(testsupport::WriteAll(SoftDat(), longFile));
    EXPECT_FALSE(LoadSettings(Folder(), block_));
    EXPECT_EQ(testsupport::ReadAll(SoftDat()).size(), SETTINGS_BLOCK_SIZE);
}

TEST_F(SettingsStoreTest, SaveRoundTripsTheWholeBlock) {
    SetFixedText(block_.save[3].folderSuffix, u"_?9"_s);
    block_.down[0].threads = 9;
    ASSERT_TRUE(AddHistory(HISTORY_SAVE_PATH, block_, u"/data/相册/"_s));
    ASSERT_TRUE(SaveSettingsFile(Folder(), block_));

    SettingsBlock loaded{};
    EXPECT_FALSE(LoadSettings(Folder(), loaded));
    EXPECT_EQ(std::memcmp(&loaded.save, &block_.save, sizeof block_.save), 0);
    EXPECT_EQ(loaded.down[0].threads, 9);
    EXPECT_EQ(HistoryItems(loaded, HISTORY_SAVE_PATH), QStringList{u"/data/相册/"_s});
    // The save path history starts at 15808.
    EXPECT_EQ(testsupport::ReadAll(SoftDat()).mid(15808, 4), QByteArray("/\0d\0", 4));
}

TEST_F(SettingsStoreTest, SaveIntoMissingFolderFails) {
    EXPECT_FALSE(SaveSettingsFile(Folder() + u"missing"_s + QDir::separator(), block_));
}

// A FIFO (or anything but a regular file) at the name of soft.dat or of the
// INI file is refused at once, reported and left as it is; an INI file larger
// than its cap is not read.
TEST_F(SettingsStoreTest, LocalFilesThatAreNoRegularFilesAreRefusedAtOnce) {
    ASSERT_EQ(::mkfifo(QFile::encodeName(SoftDat()).constData(), 0600), 0);
    const QString ini = ExtendedSettingsFilePath(Folder());
    ASSERT_EQ(::mkfifo(QFile::encodeName(ini).constData(), 0600), 0);

    EXPECT_TRUE(SettingsFileProblem(Folder()).contains(u"不是普通文件"_s));
    EXPECT_TRUE(LoadSettings(Folder(), block_)); // the defaults serve
    EXPECT_EQ(block_.down[17].threads, 5);
    EXPECT_FALSE(QFileInfo(SoftDat()).isFile()); // the FIFO is still there
    EXPECT_TRUE(CIni(ini).Problem().contains(u"不是普通文件"_s));

    ASSERT_TRUE(QFile::remove(ini));
    ASSERT_TRUE(testsupport::WriteAll(ini, "[Instagram]\r\n" +
                                               QByteArray(qsizetype(CIni::kMaxFileBytes), ';')));
    const CIni large(ini);
    EXPECT_TRUE(large.Problem().contains(u"1 MB"_s)) << large.Problem().toStdString();
    EXPECT_EQ(large.GetText(u"Instagram"_s, u"网站主机"_s, u"none"_s), u"none"_s);
}

TEST(AddHistoryTest, NewestFirstOldestDroppedAfterFive) {
    SettingsBlock block{};
    for (int i = 1; i <= 6; ++i)
        EXPECT_TRUE(AddHistory(HISTORY_ADDRESS, block, u"addr%1"_s.arg(i)));
    EXPECT_EQ(HistoryItems(block, HISTORY_ADDRESS),
              (QStringList{u"addr6"_s, u"addr5"_s, u"addr4"_s, u"addr3"_s, u"addr2"_s}));
    EXPECT_EQ(HistoryItems(block, HISTORY_SAVE_PATH), QStringList());
}

TEST(AddHistoryTest, RefusesDuplicatesInAnyCaseAndKeepsOrder) {
    SettingsBlock block{};
    ASSERT_TRUE(AddHistory(HISTORY_ADDRESS, block, u"http://Instagram.com/Alice"_s));
    ASSERT_TRUE(AddHistory(HISTORY_ADDRESS, block, u"http://instagram.com/bob"_s));

    EXPECT_FALSE(AddHistory(HISTORY_ADDRESS, block, u"HTTP://INSTAGRAM.COM/alice"_s));
    EXPECT_EQ(HistoryItems(block, HISTORY_ADDRESS),
              (QStringList{u"http://instagram.com/bob"_s, u"http://Instagram.com/Alice"_s}));
}

TEST(AddHistoryTest, LengthAndSelectorLimits) {
    SettingsBlock block{};
    EXPECT_FALSE(AddHistory(HISTORY_ADDRESS, block, QString(400, u'a')));
    EXPECT_TRUE(AddHistory(HISTORY_ADDRESS, block, QString(399, u'a')));
    EXPECT_EQ(HistoryItems(block, HISTORY_ADDRESS), QStringList{QString(399, u'a')});
    EXPECT_EQ(block.addressHistory[0][399], 0);

    EXPECT_FALSE(AddHistory(2, block, u"x"_s));
    EXPECT_FALSE(AddHistory(-1, block, u"x"_s));
    EXPECT_FALSE(AddHistory(HISTORY_SAVE_PATH, block, QString()));
    EXPECT_EQ(HistoryItems(block, 2), QStringList());
}

} // namespace
