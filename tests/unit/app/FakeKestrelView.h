// A view that records every call of the controller, in order, as one line
// each ("Status:<text>", "BeginListUI", "AlbumAdded:0:<name>:<address>", ...).
// The calls come from the job threads, so the record is locked.
#pragma once

#include "app/KestrelView.h"

#include <QStringList>

#include <mutex>

// Gives controller tests a view without a window. The overrides turn their arguments into one
// string and pass it to Record, the one place that appends to calls_. The reading side starts from
// Calls, which copies the list under the lock; CallsOf and IndexOf then search that copy. A test
// may therefore read while jobs still report, but two reads in a row can see different lists.
class CFakeKestrelView final : public IKestrelView {
public:
    void SetStatusText(const QString& text) override { Record(QStringLiteral("Status:") + text); }
    void SetProgressText(const QString& text) override {
        Record(QStringLiteral("Progress:") + text);
    }
    void SetAlbumGroupText(const QString& text) override {
        Record(QStringLiteral("Group:") + text);
    }
    void BeginListUI() override { Record(QStringLiteral("BeginListUI")); }
    void EndListUI(bool albumsListed) override {
        Record(QStringLiteral("EndListUI:") + (albumsListed ? u'1' : u'0'));
    }
    void BeginDownloadUI() override { Record(QStringLiteral("BeginDownloadUI")); }
    void EndDownloadUI() override { Record(QStringLiteral("EndDownloadUI")); }
    void AlbumsCleared() override { Record(QStringLiteral("AlbumsCleared")); }
    // Name and address are filled in by one two-argument arg call, so a "%3" inside the name is
    // not replaced by the address. Index 0 with name "A" and address "B" gives "AlbumAdded:0:A:B".
    void AlbumAdded(int albumIndex, const ST_PERLISTRECORD& row) override {
        Record(QStringLiteral("AlbumAdded:%1:%2:%3")
                   .arg(albumIndex)
                   .arg(row.albumName, row.albumAddress));
    }
    void AllAlbumsSelected() override { Record(QStringLiteral("AllAlbumsSelected")); }
    void AddressHistoryAdded(const QString& address) override {
        Record(QStringLiteral("History:") + address);
    }
    void ShowMessage(const QString& text) override { Record(QStringLiteral("Message:") + text); }
    // The answer is No at once, without blocking, so the calling code takes its refusal path.
    bool AskYesNo(const QString& text) override {
        Record(QStringLiteral("Ask:") + text);
        return false;
    }
    void OpenUrl(const QString& url) override { Record(QStringLiteral("OpenUrl:") + url); }
    void OpenFolder(const QString& folder) override {
        Record(QStringLiteral("OpenFolder:") + folder);
    }
    void AlbumUpdated(int albumIndex, const ST_PERLISTRECORD& row) override {
        Record(QStringLiteral("AlbumUpdated:%1:%2:%3")
                   .arg(albumIndex)
                   .arg(row.pictureCount)
                   .arg(row.coverAddress));
    }
    void AlbumFellShort(int albumIndex, const QString& reason) override {
        Record(QStringLiteral("FellShort:%1:%2").arg(albumIndex).arg(reason));
    }
    // The first argument is dropped, so tests can compare only the total.
    void AlbumDownloadEnded(qint64, int total) override {
        Record(QStringLiteral("AlbumDownloadEnded:%1").arg(total));
    }

    QStringList Calls() const {
        std::lock_guard lock(mutex_);
        return calls_;
    }
    // The calls that start with prefix, without it.
    QStringList CallsOf(const QString& prefix) const {
        QStringList found;
        // The loop runs over a copy and holds no lock while it searches.
        for (const QString& call : Calls()) {
            if (call.startsWith(prefix))
                found.append(call.mid(prefix.size()));
        }
        return found;
    }
    // Position of the first call equal to call, or -1.
    qsizetype IndexOf(const QString& call) const { return Calls().indexOf(call); }
    void Clear() {
        std::lock_guard lock(mutex_);
        calls_.clear();
    }

private:
    // The lock is taken here, so no caller may already hold mutex_: std::mutex is not recursive.
    void Record(const QString& call) {
        std::lock_guard lock(mutex_);
        calls_.append(call);
    }

    mutable std::mutex mutex_;
    QStringList calls_;
};
