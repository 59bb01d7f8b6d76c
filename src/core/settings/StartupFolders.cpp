/*
 * Decides where the settings live and which save folder is offered first. ProcessProfilePlaces
 * gathers the candidate places, and ChooseProfileFolder tries them in a fixed order, returning
 * either a folder or a message for the user. StartupFolderFrom turns a folder into the
 * separator-terminated text that the settings file paths are built from. ChooseInitialSavePath
 * works on that same text, since its tests look for names enclosed by separators.
 */
#include "settings/StartupFolders.h"

#include "settings/ExtendedSettings.h"
#include "settings/SettingsStore.h"
#include "util/FolderFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

// The user's data folder as the XDG base directories define it: a relative
// $XDG_DATA_HOME is to be ignored.
QString UserDataHome() {
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    const QString xdg = qEnvironmentVariable("XDG_DATA_HOME");
    if (!xdg.isEmpty() && QDir::isAbsolutePath(xdg))
        return QDir::cleanPath(xdg);
    return QDir::homePath() + QStringLiteral("/.local/share");
#else
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
#endif
}

QString PerUserFolder(const QString& dataHome) {
    return QDir::cleanPath(dataHome + QLatin1Char('/') + QString::fromUtf16(PROFILE_FOLDER_NAME));
}

// Both sides are cleaned before comparing: the start-up folder carries native separators and a
// trailing one, which PerUserFolder's result does not have. Only texts are compared, so symbolic
// links are not resolved.
bool IsPerUserFolder(const QString& startupFolder) {
    const QString dataHome = UserDataHome();
    return !dataHome.isEmpty() &&
           QDir::cleanPath(QDir::fromNativeSeparators(startupFolder)) == PerUserFolder(dataHome);
}

bool HoldsSettings(const QString& folder) {
    const QString startup = StartupFolderFrom(folder);
    // Either file is enough. isFile() is false for a folder standing at one of these names, so
    // that does not count as settings.
    return QFileInfo(SettingsFilePath(startup)).isFile() ||
           QFileInfo(ExtendedSettingsFilePath(startup)).isFile();
}

ST_PROFILEFOLDER Chosen(const QString& folder) {
    // A relative folder is resolved against the current directory: "../p" given in /home/u/a
    // becomes /home/u/p.
    const QString absolute = QDir::cleanPath(QDir(folder).absolutePath());
    // Cut to the length kept, the path would name one of its parents, and
    // soft.dat would land there.
    if (absolute.size() > LONGEST_STARTUP_FOLDER)
        return ST_PROFILEFOLDER{
            // The limit is filled in first and the path last, so a "%1" inside the path is not
            // taken for a place marker.
            QString(), QCoreApplication::translate("StartupFolders",
                                                   "设置文件夹的路径过长（超过%1个字符）：%2")
                           .arg(LONGEST_STARTUP_FOLDER)
                           .arg(QDir::toNativeSeparators(absolute))};
    return ST_PROFILEFOLDER{absolute, QString()};
}

ST_PROFILEFOLDER Refused(const QString& message) {
    return ST_PROFILEFOLDER{QString(), message};
}

} // namespace

ST_PROFILEPLACES ProcessProfilePlaces(const QString& profileOption) {
    return ST_PROFILEPLACES{profileOption, QCoreApplication::applicationDirPath(), UserDataHome()};
}

ST_PROFILEFOLDER ChooseProfileFolder(const ST_PROFILEPLACES& places) {
    if (!places.profileOption.isEmpty()) {
        // A given option is final: when its folder is missing, the other places are not tried and
        // nothing is created.
        if (!QFileInfo(places.profileOption).isDir())
            return Refused(QCoreApplication::translate("StartupFolders", "设置文件夹不存在：%1")
                               .arg(QDir::toNativeSeparators(places.profileOption)));
        return Chosen(places.profileOption);
    }
    if (!places.programFolder.isEmpty() && HoldsSettings(places.programFolder))
        return Chosen(places.programFolder);
    if (places.dataHome.isEmpty())
        return Refused(QCoreApplication::translate("StartupFolders", "找不到用户数据文件夹"));
    const QString folder = PerUserFolder(places.dataHome);
    const QString shown = QDir::toNativeSeparators(folder);
    // mkpath creates missing parents too and also succeeds when the folder already exists.
    if (!QDir().mkpath(folder))
        return Refused(
            QCoreApplication::translate("StartupFolders", "无法创建设置文件夹 %1").arg(shown));
    // Settings that cannot be stored would be lost silently after every change.
    if (!QFileInfo(folder).isWritable())
        return Refused(
            QCoreApplication::translate("StartupFolders", "设置文件夹 %1 不可写入").arg(shown));
    return Chosen(folder);
}

QString StartupFolderFrom(const QString& currentFolder) {
    // The cut comes before the separator is added, so a folder of exactly 500 characters keeps its
    // full name.
    return WithTrailingSeparator(
        QDir::toNativeSeparators(currentFolder.left(LONGEST_STARTUP_FOLDER)));
}

QString ChooseInitialSavePath(const QString& startupFolder, const QString& documentsFolder,
                              const QString& newestSavePath) {
    if (!newestSavePath.isEmpty())
        return newestSavePath;
    const QString separator(QDir::separator());
    const QString lower = startupFolder.toLower();
    // A program started from an archive runs in a temporary folder, and the
    // per-user data folder is hidden: pictures go to the documents folder.
    if (lower.contains(separator + QStringLiteral("temp") + separator) ||
        lower.contains(separator + QStringLiteral("locals")) || IsPerUserFolder(startupFolder)) {
        const QString merlinbox =
            WithTrailingSeparator(documentsFolder) + QStringLiteral("Merlinbox") + separator;
        // mkdir makes the last level only, so the documents folder itself is not created here; the
        // path is returned either way.
        QDir().mkdir(merlinbox);
        return merlinbox;
    }
    return startupFolder;
}
