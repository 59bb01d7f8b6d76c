/*
 * Collects the case-folded file names of finished albums by folder, and tells a later album
 * whether a name is already used there.
 */
#include "download/RunFileNames.h"

#include "download/PictureList.h"

QString FoldAsciiLetters(const QString& name) {
    QString folded = name;
    for (QChar& c : folded) {
        const char16_t unit = c.unicode();
        if (unit >= u'A' && unit <= u'Z')
            c = QChar(static_cast<char16_t>(unit + (u'a' - u'A')));
    }
    return folded;
}

void CRunFileNames::AddAlbum(const CPictureList& album) {
    // Creates the folder's set at its first album; further albums in the same folder add to it.
    QSet<QString>& names = foldedNamesByFolder_[album.Folder()];
    for (int i = 0; i < album.Count(); ++i)
        names.insert(FoldAsciiLetters(album.FileName(i)));
}

bool CRunFileNames::IsTaken(const QString& folder, const QString& fileName) const {
    const auto found = foldedNamesByFolder_.constFind(folder);
    return found != foldedNamesByFolder_.cend() && found->contains(FoldAsciiLetters(fileName));
}
