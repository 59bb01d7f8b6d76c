#include "app/SettingsStore.h"

#include <QFile>
#include <QSaveFile>

#include <cstring>

using namespace Qt::StringLiterals;

namespace {

constexpr std::uint16_t MAX_THREADS = 15;
constexpr std::uint16_t DEFAULT_THREADS = 5;
constexpr std::uint16_t MIN_TIMEOUT_SEC = 10;
constexpr std::uint16_t DEFAULT_TIMEOUT_SEC = 30;

void RepairDownSettings(DownSettings& down) {
    if (down.threads == 0 || down.threads > MAX_THREADS)
        down.threads = DEFAULT_THREADS;
    if (down.timeoutSec < MIN_TIMEOUT_SEC)
        down.timeoutSec = DEFAULT_TIMEOUT_SEC;
}

// Per-source choices a new user starts with; later runs keep whatever was stored.
void ApplyFirstRunDefaults(SettingsBlock& block) {
    block.save[7].options |= OPT_FIX_ORDER | OPT_YUPOO_LARGE;
    block.save[8].namingMode = NAMING_SEQUENCE;
    block.save[11].options |= OPT_FIX_ORDER;
    block.save[16].options |= OPT_FIX_ORDER;
    SetFixedText(block.save[17].prefix, u"?2) "_s);
}

// The five entries of a history, or null for an unknown selector; works for a
// const block and a mutable one alike.
template <typename Block> auto HistoryEntries(Block& block, int list) {
    using Entries = decltype(&block.addressHistory[0]);
    switch (list) {
    case HISTORY_ADDRESS:
        return Entries{block.addressHistory};
    case HISTORY_SAVE_PATH:
        return Entries{block.savePathHistory};
    default:
        return Entries{nullptr};
    }
}

} // namespace

QString SettingsFilePath(const QString& startupFolder) {
    return startupFolder + u"soft.dat"_s;
}

bool LoadSettings(const QString& startupFolder, SettingsBlock& block) {
    std::memset(&block, 0, sizeof block);

    QFile file(SettingsFilePath(startupFolder));
    const bool firstRun = !file.open(QIODevice::ReadOnly);
    if (!firstRun) {
        // A short read leaves the zero tail; anything past the block is ignored.
        file.read(reinterpret_cast<char*>(&block), SETTINGS_BLOCK_SIZE);
        file.close();
    }

    for (DownSettings& down : block.down)
        RepairDownSettings(down);
    if (firstRun)
        ApplyFirstRunDefaults(block);

    SaveSettingsFile(startupFolder, block);
    return firstRun;
}

bool SaveSettingsFile(const QString& startupFolder, const SettingsBlock& block) {
    QSaveFile file(SettingsFilePath(startupFolder));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // commit() does not report a failure of writing out its last buffered bytes:
    // flush first, so that a full disk never replaces soft.dat by a short file.
    if (file.write(reinterpret_cast<const char*>(&block), SETTINGS_BLOCK_SIZE) !=
            SETTINGS_BLOCK_SIZE ||
        !file.flush()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

bool AddHistory(int list, SettingsBlock& block, const QString& text) {
    auto* entries = HistoryEntries(block, list);
    if (entries == nullptr || text.isEmpty() || text.size() >= HISTORY_TEXT_CHARS)
        return false;
    for (int k = 0; k < HISTORY_ENTRIES; ++k) {
        if (FixedText(entries[k]).compare(text, Qt::CaseInsensitive) == 0)
            return false;
    }
    std::memmove(entries + 1, entries, sizeof entries[0] * (HISTORY_ENTRIES - 1));
    SetFixedText(entries[0], text);
    return true;
}

QStringList HistoryItems(const SettingsBlock& block, int list) {
    QStringList items;
    const auto* entries = HistoryEntries(block, list);
    if (entries == nullptr)
        return items;
    for (int k = 0; k < HISTORY_ENTRIES; ++k) {
        const QString entry = FixedText(entries[k]);
        if (!entry.isEmpty())
            items.append(entry);
    }
    return items;
}
