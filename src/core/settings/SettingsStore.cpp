#include "settings/SettingsStore.h"
#include "util/FolderFiles.h"

#include "util/FileHelpers.h"

#include <QByteArray>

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
    return FileInFolder(startupFolder, u"soft.dat");
}

namespace {

LocalFileStatus ReadSettingsFile(const QString& startupFolder, SettingsBlock& block) {
    std::memset(&block, 0, sizeof block);
    // Never more than the block: bytes beyond it are ignored.
    QByteArray bytes;
    const LocalFileStatus status =
        ReadRegularFile(SettingsFilePath(startupFolder), SETTINGS_BLOCK_SIZE, bytes, true);
    if (status == LocalFileStatus::Ok) // a short file leaves the zero tail
        std::memcpy(&block, bytes.constData(), size_t(bytes.size()));
    return status;
}

} // namespace

QString SettingsFileProblem(const QString& startupFolder) {
    SettingsBlock block;
    const LocalFileStatus status = ReadSettingsFile(startupFolder, block);
    if (status == LocalFileStatus::Ok || status == LocalFileStatus::Missing)
        return QString();
    return LocalFileProblem(status, SettingsFilePath(startupFolder), SETTINGS_BLOCK_SIZE);
}

bool LoadSettings(const QString& startupFolder, SettingsBlock& block) {
    // A save of soft.dat cut short by a kill leaves its temporary file beside it.
    RemoveStaleTemporaries(startupFolder);
    const LocalFileStatus status = ReadSettingsFile(startupFolder, block);
    const bool firstRun = status != LocalFileStatus::Ok;
    for (DownSettings& down : block.down)
        RepairDownSettings(down);
    if (firstRun)
        ApplyFirstRunDefaults(block);
    // Something else standing at the name (a FIFO, a folder, a file we may not
    // read) is the user's: it is left alone and the defaults serve this run.
    if (status == LocalFileStatus::Ok || status == LocalFileStatus::Missing)
        SaveSettingsFile(startupFolder, block);
    return firstRun;
}

namespace {

// The history of ours with the addresses another run put into the file since
// we read it: our new entries first, then the file's in its order, as many as
// the history holds. Each run ending adds its own; none loses another's.
void MergeHistory(SettingsBlock& ours, const SettingsBlock& onDisk, int list) {
    const QStringList own = HistoryItems(ours, list);
    const QStringList theirs = HistoryItems(onDisk, list);
    QStringList merged;
    const auto add = [&merged](const QString& item) {
        if (!merged.contains(item, Qt::CaseInsensitive))
            merged.append(item);
    };
    for (const QString& item : own) {
        if (!theirs.contains(item, Qt::CaseInsensitive))
            add(item);
    }
    for (const QString& item : theirs + own)
        add(item);
    auto* entries = HistoryEntries(ours, list);
    for (int k = 0; k < HISTORY_ENTRIES; ++k)
        SetFixedText(entries[k], k < merged.size() ? merged.at(k) : QString());
}

} // namespace

bool SaveSettingsFile(const QString& startupFolder, const SettingsBlock& block) {
    // Replaced on purpose: soft.dat is the program's own record of its settings.
    return UpdateFileUnderLock(SettingsFilePath(startupFolder), SETTINGS_BLOCK_SIZE,
                               [&block](const QByteArray& onDisk) {
                                   SettingsBlock merged = block;
                                   if (onDisk.size() == qsizetype(SETTINGS_BLOCK_SIZE)) {
                                       SettingsBlock stored;
                                       std::memcpy(&stored, onDisk.constData(), sizeof stored);
                                       MergeHistory(merged, stored, HISTORY_ADDRESS);
                                       MergeHistory(merged, stored, HISTORY_SAVE_PATH);
                                   }
                                   return QByteArray(reinterpret_cast<const char*>(&merged),
                                                     qsizetype(SETTINGS_BLOCK_SIZE));
                               });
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
