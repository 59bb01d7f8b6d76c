// LoadSettings over any soft.dat: the block keeps every stored byte except the
// repaired download parameters, and the file written back is the block.
// One temporary start-up folder serves the whole process.
#include "FuzzCheck.h"

#include "settings/SettingsStore.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstring>

namespace {

// QTemporaryDir deletes its folder when it is destroyed, so it must be static: as a local object
// it would take the folder away before the returned path was used.
const QString& StartupFolder() {
    static const QTemporaryDir folder;
    static const QString path = folder.path() + QDir::separator();
    return path;
}

// The QFile destructor flushes and closes the file on return, so LoadSettings, which opens it
// next, finds all the bytes on disk.
void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    FUZZ_CHECK(file.write(bytes) == bytes.size());
}

QByteArray ReadFile(const QString& path) {
    QFile file(path);
    FUZZ_CHECK(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

// Adds an entry and so changes the block; the caller runs it only after the byte comparisons are
// done.
void CheckHistory(SettingsBlock& block, int list) {
    const QStringList items = HistoryItems(block, list);
    FUZZ_CHECK(items.size() <= HISTORY_ENTRIES);
    for (const QString& item : items) {
        // A full field without its terminating zero still reads within the field.
        FUZZ_CHECK(!item.isEmpty() && item.size() <= HISTORY_TEXT_CHARS);
    }
    const QString added = QStringLiteral("http://127.0.0.1/new-entry");
    // AddHistory must report true exactly when the address was not yet listed in any letter case.
    // A full list may drop an entry to make room, but the new one has to come first.
    const bool isNew = !items.contains(added, Qt::CaseInsensitive);
    FUZZ_CHECK(AddHistory(list, block, added) == isNew);
    const QStringList after = HistoryItems(block, list);
    FUZZ_CHECK(!after.isEmpty() && after.size() <= HISTORY_ENTRIES);
    if (isNew) {
        FUZZ_CHECK(after.first() == added);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString& folder = StartupFolder();
    FUZZ_CHECK(!folder.isEmpty());
    const QByteArray stored = FuzzBytes(data, size);
    WriteFile(SettingsFilePath(folder), stored);

    SettingsBlock block;
    FUZZ_CHECK(!LoadSettings(folder, block));

    // What the file held (zero beyond its end), with only the repairs applied.
    QByteArray expected = stored.left(SETTINGS_BLOCK_SIZE);
    // Input shorter than the block is padded: 10 stored bytes get SETTINGS_BLOCK_SIZE - 10 zeros.
    // Longer input was cut by left(), so nothing is appended.
    expected.append(SETTINGS_BLOCK_SIZE - expected.size(), '\0');
    SettingsBlock original;
    std::memcpy(&original, expected.constData(), sizeof original);
    // Values within range must survive, while others may become anything within range: 7 threads
    // must stay 7, but 0 or 16 may turn into any number from 1 to 15.
    for (int slot = 0; slot < SOURCE_SLOTS; ++slot) {
        const DownSettings& before = original.down[slot];
        const DownSettings& after = block.down[slot];
        FUZZ_CHECK(after.minSizeKB == before.minSizeKB && after.maxSizeKB == before.maxSizeKB);
        FUZZ_CHECK(after.threads >= 1 && after.threads <= 15);
        FUZZ_CHECK(after.timeoutSec >= 10);
        if (before.threads >= 1 && before.threads <= 15) {
            FUZZ_CHECK(after.threads == before.threads);
        }
        if (before.timeoutSec >= 10) {
            FUZZ_CHECK(after.timeoutSec == before.timeoutSec);
        }
    }
    const auto* blockBytes = reinterpret_cast<const char*>(&block);
    // Skips the down array, which was compared field by field above. The offset works only while
    // down is the first member of SettingsBlock.
    FUZZ_CHECK(std::memcmp(blockBytes + sizeof block.down, expected.constData() + sizeof block.down,
                           sizeof block - sizeof block.down) == 0);
    FUZZ_CHECK(ReadFile(SettingsFilePath(folder)) == QByteArray(blockBytes, SETTINGS_BLOCK_SIZE));

    for (const SaveSettings& save : block.save) {
        FUZZ_CHECK(FixedText(save.prefix).size() <= SETTING_TEXT_CHARS);
        FUZZ_CHECK(FixedText(save.folderSuffix).size() <= SETTING_TEXT_CHARS);
    }
    CheckHistory(block, HISTORY_ADDRESS);
    CheckHistory(block, HISTORY_SAVE_PATH);
    return 0;
}
