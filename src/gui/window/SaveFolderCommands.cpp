#include "SaveFolderCommands.h"

#include "ComboBox2.h"
#include "SaveFolderRules.h"
#include "WindowHooks.h"

#include "app/KestrelController.h"

#include <QDir>
#include <QMimeData>
#include <QUrl>

CSaveFolderCommands::CSaveFolderCommands(QWidget& owner, CComboBox2& savePathBox,
                                         CKestrelController& controller,
                                         const ST_WINDOWHOOKS& hooks)
    : owner_(owner), savePathBox_(savePathBox), controller_(controller), hooks_(hooks) {}

void CSaveFolderCommands::Choose() {
    const QString chosen =
        hooks_.chooseFolder(&owner_, tr("请选择文件保存目录："), savePathBox_.currentText());
    if (chosen.isEmpty())
        return;
    const QString folder = WithTrailingSeparator(QDir::toNativeSeparators(chosen));
    savePathBox_.SetEditText(folder);
    Record(folder);
}

void CSaveFolderCommands::Record(const QString& folder) {
    if (controller_.AddSavePathHistory(folder))
        savePathBox_.AddItem(folder);
}

void CSaveFolderCommands::RecordTyped() {
    // The folder the run reads from the box, in the form the chooser gives.
    const QString typed = controller_.SavePathText().trimmed();
    if (!typed.isEmpty())
        Record(WithTrailingSeparator(QDir::toNativeSeparators(typed)));
}

void CSaveFolderCommands::Open() {
    // While pictures download, the album being downloaded is the folder of interest.
    if (controller_.MonitorRunning()) {
        hooks_.openFolder(controller_.CurrentPictureFolder());
        return;
    }
    const QString folder = savePathBox_.currentText();
    if (!folder.isEmpty())
        hooks_.openFolder(folder);
}

void CSaveFolderCommands::Drop(const QString& path) {
    const QString folder = DroppedSaveFolder(path);
    if (folder.isEmpty())
        return;
    savePathBox_.SetEditText(folder);
    Record(folder);
}

QString FirstDroppedPath(const QMimeData* data) {
    if (!data || !data->hasUrls() || data->urls().isEmpty())
        return {};
    const QUrl url = data->urls().constFirst();
    return url.isLocalFile() ? url.toLocalFile() : QString();
}
