#include "util/FolderFiles.h"

#include <QDir>

QString WithTrailingSeparator(const QString& folder) {
    if (folder.isEmpty() || folder.endsWith(QDir::separator()) || folder.endsWith(QLatin1Char('/')))
        return folder;
    return folder + QDir::separator();
}

QString FileInFolder(const QString& folder, QStringView name) {
    if (folder.isEmpty())
        return name.toString();
    return WithTrailingSeparator(folder) + name;
}
