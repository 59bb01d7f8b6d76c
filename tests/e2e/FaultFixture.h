// kestrel-cli against a loopback server that misbehaves on purpose. On top of
// the CliTest folders: soft.dat made before the case (as a returning user has
// it), listing through the media pages only (the web API's default base is not
// loopback), and the checks every fault case ends with.
#pragma once

#include "CliFixture.h"
#include "FaultMount.h"
#include "FaultRefusingPort.h"

#include <QFileInfo>

namespace e2e {

inline constexpr qsizetype SETTINGS_FILE_SIZE = 19808;
// Where soft.dat keeps the address history: 10 entries of 200 UTF-16 units.
inline constexpr qsizetype ADDRESS_HISTORY_OFFSET = 11808;
inline constexpr qsizetype ADDRESS_HISTORY_SIZE = 4000;

// Sets the test-only transfer limits (see download/TransferLimits.h) of the
// children started while it lives, e.g. "picture=1048576,floor=0".
class CTestTransferLimits {
public:
    explicit CTestTransferLimits(const QByteArray& value) {
        qputenv("KESTREL_TEST_TRANSFER_LIMITS", value);
    }
    ~CTestTransferLimits() { qunsetenv("KESTREL_TEST_TRANSFER_LIMITS"); }
    CTestTransferLimits(const CTestTransferLimits&) = delete;
    CTestTransferLimits& operator=(const CTestTransferLimits&) = delete;
};

class FaultTest : public CliTest {
protected:
    void SetUp() override {
        CliTest::SetUp();
        ASSERT_EQ(RunCli({QStringLiteral("--profile"), profile, QStringLiteral("--print-settings")})
                      .exitCode,
                  0);
        settingsBefore = testsupport::ReadAll(SettingsFile());
        ASSERT_EQ(settingsBefore.size(), SETTINGS_FILE_SIZE);
    }

    QStringList FaultArgs(const QStringList& options) const {
        return Args(QStringList{QStringLiteral("--listing"), QStringLiteral("legacy"),
                                QStringLiteral("--api-base"), server.Url("/api")} +
                    options);
    }
    ST_CLIRESULT RunFault(const QStringList& options, int timeoutMs = 20000) const {
        return RunCli(FaultArgs(options), timeoutMs);
    }

    QString SettingsFile() const { return profile + QStringLiteral("/soft.dat"); }

    // The picture files of the album folder (the marker and list files aside).
    QStringList Pictures() const {
        QStringList names = Files(AlbumFolder());
        names.removeAll(QStringLiteral("pic.zub"));
        return names;
    }
    // "N) caption.jpg": the default naming of the Nth listed picture.
    static QString PictureName(int number, const QString& caption) {
        return QStringLiteral("%1) %2.jpg").arg(number).arg(caption);
    }

    // A run that was not to change the settings left soft.dat as it was; no
    // run leaves a temporary file of soft.dat, of a picture or of the marker.
    void ExpectNothingPartial() const {
        // Only the address history takes the run's addresses, as the window's list job keeps it.
        const auto withoutAddresses = [](QByteArray block) {
            if (block.size() == SETTINGS_FILE_SIZE)
                block.remove(ADDRESS_HISTORY_OFFSET, ADDRESS_HISTORY_SIZE);
            return block;
        };
        EXPECT_EQ(withoutAddresses(testsupport::ReadAll(SettingsFile())),
                  withoutAddresses(settingsBefore));
        EXPECT_EQ(
            QDir(profile).entryList({QStringLiteral("soft.dat*")}, QDir::Files | QDir::Hidden),
            QStringList{QStringLiteral("soft.dat")});
        EXPECT_TRUE(PartFiles().isEmpty()) << PartFiles().join(u' ').toStdString();
        EXPECT_EQ(QDir(AlbumFolder())
                      .entryList({QStringLiteral("pic.zub?*")}, QDir::Files | QDir::Hidden),
                  QStringList());
    }
    // The marker is absent or holds one whole address of the run's pictures.
    void ExpectMarkerIsOneOf(const QStringList& ids) const {
        const QString path = AlbumFolder() + QStringLiteral("pic.zub");
        if (!QFileInfo::exists(path))
            return;
        QStringList addresses;
        for (const QString& id : ids)
            addresses.append(PictureAddress(id));
        EXPECT_TRUE(addresses.contains(QString::fromUtf8(testsupport::ReadAll(path))))
            << testsupport::ReadAll(path).toStdString();
    }

    QByteArray settingsBefore;
};

} // namespace e2e
