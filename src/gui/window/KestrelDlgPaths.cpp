// The save folder: chosen with the folder browser, opened in the file
// manager, set by dropping a file or folder on the window, or typed; each one
// a run used is kept in the save-path history.
#include "KestrelDlg.h"

#include "ComboBox2.h"
#include "SaveFolderRules.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

namespace {

QString FirstDroppedPath(const QMimeData* data) {
    if (!data || !data->hasUrls() || data->urls().isEmpty())
        return {};
    const QUrl url = data->urls().constFirst();
    return url.isLocalFile() ? url.toLocalFile() : QString();
}

} // namespace

void CKestrelDlg::OnChooseSaveFolder() {
    const QString chosen =
        hooks_.chooseFolder(this, tr("请选择文件保存目录："), savePathCombo_->currentText());
    if (chosen.isEmpty())
        return;
    const QString folder = WithTrailingSeparator(QDir::toNativeSeparators(chosen));
    savePathCombo_->SetEditText(folder);
    RecordSavePath(folder);
}

void CKestrelDlg::RecordSavePath(const QString& folder) {
    if (controller_.AddSavePathHistory(folder))
        savePathCombo_->AddItem(folder);
}

void CKestrelDlg::RecordTypedSavePath() {
    // The folder the run reads from the box, in the form the chooser gives.
    const QString typed = controller_.SavePathText().trimmed();
    if (!typed.isEmpty())
        RecordSavePath(WithTrailingSeparator(QDir::toNativeSeparators(typed)));
}

void CKestrelDlg::OnOpenSaveFolder() {
    // While pictures download, the album being downloaded is the folder of interest.
    if (controller_.MonitorRunning()) {
        hooks_.openFolder(controller_.CurrentPictureFolder());
        return;
    }
    const QString folder = savePathCombo_->currentText();
    if (!folder.isEmpty())
        hooks_.openFolder(folder);
}

void CKestrelDlg::OnDroppedPath(const QString& path) {
    const QString folder = DroppedSaveFolder(path);
    if (folder.isEmpty())
        return;
    savePathCombo_->SetEditText(folder);
    RecordSavePath(folder);
}

void CKestrelDlg::dragEnterEvent(QDragEnterEvent* event) {
    if (!FirstDroppedPath(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void CKestrelDlg::dropEvent(QDropEvent* event) {
    const QString path = FirstDroppedPath(event->mimeData());
    if (path.isEmpty())
        return;
    OnDroppedPath(path);
    event->acceptProposedAction();
}
