// The file names that a download run's earlier albums gave their pictures,
// by folder. Albums may share a folder (no album folders, equal folder names),
// and a later album must never overwrite what an earlier one of the same run
// wrote there.
#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

// Names compared as duplicates: only the letters A-Z folded, so equal keys
// mean "same length and equal ignoring A-Z case".
QString FoldAsciiLetters(const QString& name);

class CRunFileNames {
public:
    // Records an album's folder and final file names once it has ended.
    void AddAlbum(const QString& folder, const QStringList& fileNames);
    bool IsTaken(const QString& folder, const QString& fileName) const;

private:
    QHash<QString, QSet<QString>> foldedNamesByFolder_;
};
