#include "download/RunFileNames.h"

QString FoldAsciiLetters(const QString& name) {
    QString folded = name;
    for (QChar& c : folded) {
        const char16_t unit = c.unicode();
        if (unit >= u'A' && unit <= u'Z')
            c = QChar(static_cast<char16_t>(unit + (u'a' - u'A')));
    }
    return folded;
}

void CRunFileNames::AddAlbum(const QString& folder, const QStringList& fileNames) {
    QSet<QString>& names = foldedNamesByFolder_[folder];
    for (const QString& name : fileNames)
        names.insert(FoldAsciiLetters(name));
}

bool CRunFileNames::IsTaken(const QString& folder, const QString& fileName) const {
    const auto found = foldedNamesByFolder_.constFind(folder);
    return found != foldedNamesByFolder_.cend() && found->contains(FoldAsciiLetters(fileName));
}
