// The pictures of the album being downloaded: parallel entries of address, file
// name and extra header block, in listing order, plus the album folder.
// One list belongs to one download run; the run hands it to its workers.
#pragma once

#include "download/RunFileNames.h"
#include "sources/PictureFacts.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <mutex>

class CDownloadArchive;

class CPictureList {
public:
    struct Entry {
        QString address;      // may hold a second address after CR LF
        QString fileName;     // name inside the folder, extension included
        QString extraHeaders; // extra request header block, often empty
        // What the "(n)" variants of the name start from, should the name be
        // taken when the file is placed; the name without its extension when empty.
        QString numberingBase;
        ST_PICTUREFACTS facts;   // what the listing knew of the picture
        bool alreadyHad = false; // the folder's archive has it, its file is there
    };

    void Clear();
    void SetFolder(const QString& folder);
    QString Folder() const;

    int Count() const;
    Entry At(int index) const;
    QString Address(int index) const;
    QString FileName(int index) const;
    // Every file name, in listing order.
    QStringList FileNames() const;
    QString ExtraHeaders(int index) const;

    void Append(const QString& address, const QString& fileName, const QString& extraHeaders,
                const QString& numberingBase = {});
    void Append(const Entry& entry);
    // Number of entries already had (see Entry::alreadyHad).
    int AlreadyHadCount() const;
    // Called with the new count after every Append, on the listing's thread,
    // so that downloads can follow a listing that is still running. An empty
    // function removes it.
    void SetAppendListener(std::function<void(int count)> listener);
    void SetFileName(int index, const QString& fileName);
    // Index of the first file name equal to name when the letters A-Z are
    // compared without regard to case, or -1.
    int FindFileName(const QString& name) const;
    // Whether name is taken in the list's folder: by an entry of this list
    // (as FindFileName), by a picture of an earlier album of the run, or by
    // anything on disk (the user's own file, an earlier run's picture).
    bool IsNameTaken(const QString& name) const;
    // The names the run's earlier albums wrote; they must stay unchanged
    // while this list is named.
    void SetEarlierAlbums(std::shared_ptr<const CRunFileNames> earlier);

    // The archive of the list's folder; none when the run keeps none.
    void SetArchive(std::shared_ptr<CDownloadArchive> archive);
    std::shared_ptr<CDownloadArchive> Archive() const;

    // Memo of the duplicate numbering: the last counter handed out for a
    // numbering key, 0 when none. It stays valid only while names accumulate,
    // so it is forgotten whenever a name leaves the list.
    uint LastVariantCounter(const QString& key) const;
    void SetLastVariantCounter(const QString& key, uint counter);

private:
    struct ST_FOLDEDNAME {
        int firstIndex; // first entry with this folded name
        int count;      // entries with this folded name
    };

    mutable std::mutex mutex_;
    QString folder_;
    QList<Entry> entries_;
    QHash<QString, ST_FOLDEDNAME> foldedNames_; // duplicate search without a walk
    QHash<QString, uint> lastVariantCounters_;
    std::function<void(int count)> appendListener_;
    std::shared_ptr<const CRunFileNames> earlierAlbums_;
    std::shared_ptr<CDownloadArchive> archive_;
};
