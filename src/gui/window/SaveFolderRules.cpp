#include "SaveFolderRules.h"

#include <QDir>

QString DroppedSaveFolder(const QString& droppedPath) {
    QString path = QDir::toNativeSeparators(droppedPath);
    const qsizetype lastSeparator = path.lastIndexOf(QDir::separator());
    const qsizetype lastDot = path.lastIndexOf(QLatin1Char('.'));
    // "/a/b.jpg" is cut to "/a", while "/a.b/c" stays whole because its dot comes before the last
    // separator.
    if (lastSeparator >= 0 && lastSeparator < lastDot)
        path.truncate(lastSeparator);
    // "/" alone would become empty: the root stays the root.
    if (path.isEmpty() && lastSeparator == 0)
        path = QDir::separator();
    return WithTrailingSeparator(path);
}
