/*
 * Works out the start-up folder and the save folder first offered to the user. The second function
 * expects the first one's result, since its test for a temp folder relies on the trailing
 * separator.
 */
#include "app/StartupFolders.h"

#include <QDir>

namespace {

QString WithSeparator(const QString& folder) {
    const QString separator(QDir::separator());
    if (folder.endsWith(separator) || folder.endsWith(QLatin1Char('/')))
        return folder;
    return folder + separator;
}

} // namespace

QString StartupFolderFrom(const QString& currentFolder) {
    return WithSeparator(QDir::toNativeSeparators(currentFolder.left(500)));
}

QString ChooseInitialSavePath(const QString& startupFolder, const QString& documentsFolder,
                              const QString& newestSavePath) {
    if (!newestSavePath.isEmpty())
        return newestSavePath;
    const QString separator(QDir::separator());
    // Lower case makes the folder tests ignore case. The locals test has no closing separator, so
    // a name like LOCALS~1 matches too.
    const QString lower = startupFolder.toLower();
    // A program started from an archive runs in a temporary folder: do not save there.
    if (lower.contains(separator + QStringLiteral("temp") + separator) ||
        lower.contains(separator + QStringLiteral("locals"))) {
        const QString merlinbox =
            WithSeparator(documentsFolder) + QStringLiteral("Merlinbox") + separator;
        QDir().mkdir(merlinbox);
        return merlinbox;
    }
    return startupFolder;
}
