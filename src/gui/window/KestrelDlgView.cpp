// The view side of the main window: the jobs' calls arrive on their threads
// and are carried to the window thread; nothing here waits for the window
// thread except a question, and that one gives up when the window closes.
// Message boxes and questions go through the one message queue, so they are
// read in the order the jobs issued them.
#include "KestrelDlg.h"

#include "AnchoredLayout.h"
#include "ComboBox2.h"
#include "ControlIds.h"
#include "DialogTemplate.h"
#include "DialogUnits.h"
#include "MessageQueue.h"
#include "grid/AlbumGrid.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>

#include <algorithm>

void CKestrelDlg::PostToWindow(std::function<void()> change) {
    // Queued even on the window thread, so every change keeps the order of the calls.
    QMetaObject::invokeMethod(this, std::move(change), Qt::QueuedConnection);
}

void CKestrelDlg::FitStatusLines() {
    // Status line 1 takes the width its text needs (never less than its
    // template's); line 2 starts after it, its right edge where it was.
    const ST_CONTROLTEMPLATE* status = FindControlTemplate(IDC_STATUS);
    const ST_CONTROLTEMPLATE* progress = FindControlTemplate(IDC_PROGRESS);
    const QRect statusDesign = DialogRect(font(), status->x, status->y, status->w, status->h);
    const QRect progressDesign =
        DialogRect(font(), progress->x, progress->y, progress->w, progress->h);
    const int gap = progressDesign.left() - statusDesign.right();
    auto* label = ControlAs<QLabel>(IDC_STATUS);
    const int needed = label->fontMetrics().horizontalAdvance(label->text()) + 2 * label->margin();
    QRect statusPlace = statusDesign;
    statusPlace.setWidth(std::max(statusDesign.width(), needed));
    QRect progressPlace = progressDesign;
    progressPlace.setLeft(std::min(progressDesign.right() - gap, statusPlace.right() + gap));
    controlLayout_->SetDesignRect(label, statusPlace);
    controlLayout_->SetDesignRect(Control(IDC_PROGRESS), progressPlace);
}

void CKestrelDlg::SetControlText(int id, const QString& text) {
    QWidget* control = Control(id);
    if (auto* label = qobject_cast<QLabel*>(control)) {
        label->setText(text);
        if (id == IDC_STATUS)
            FitStatusLines();
    } else if (auto* button = qobject_cast<QAbstractButton*>(control))
        button->setText(text);
    else if (auto* group = qobject_cast<QGroupBox*>(control))
        group->setTitle(text);
}

void CKestrelDlg::SetEnabledControls(std::initializer_list<int> ids, bool enabled) {
    for (int id : ids)
        Control(id)->setEnabled(enabled);
}

void CKestrelDlg::ApplyBeginListUI() {
    SetEnabledControls({IDC_SOURCE, IDC_DOWNLOAD, IDC_ADDRESS, IDC_THUMBNAIL_MODE, IDC_SORT_LINK1,
                        IDC_SORT_LINK2, IDC_SORT_LINK3, IDC_FIND_LINK, IDC_FILTER_LINK,
                        IDC_EXPORT_LINK},
                       false);
    SetControlText(IDC_GET_LIST, tr("终止获取"));
    SetControlText(IDC_ALBUM_GROUP, tr("相册列表"));
    SetControlText(IDC_STATUS, tr("正在获取相册列表，请稍等..."));
    SetControlText(IDC_PROGRESS, QString());
    ControlAs<QCheckBox>(IDC_SELECT_ALL)->setChecked(false);
    Control(IDC_NOTICE)->hide();
}

void CKestrelDlg::ApplyEndListUI(bool albumsListed) {
    SetEnabledControls({IDC_SOURCE, IDC_ADDRESS, IDC_THUMBNAIL_MODE, IDC_SORT_LINK1, IDC_SORT_LINK2,
                        IDC_SORT_LINK3, IDC_EXPORT_LINK},
                       true);
    // Search and filter work on the list layout only: greyed in the picture layout.
    SetEnabledControls({IDC_FIND_LINK, IDC_FILTER_LINK}, !grid_->IsThumbnailMode());
    Control(IDC_DOWNLOAD)->setEnabled(albumsListed);
    SetControlText(IDC_GET_LIST, tr("获取相册"));
}

void CKestrelDlg::ApplyBeginDownloadUI() {
    SetEnabledControls({IDC_SOURCE, IDC_GET_LIST, IDC_CHOOSE_FOLDER, IDC_ADDRESS, IDC_SAVE_PATH,
                        IDC_SORT_LINK1, IDC_SORT_LINK2, IDC_SORT_LINK3},
                       false);
    SetControlText(IDC_DOWNLOAD, tr("终止下载"));
    RecordTypedSavePath();
}

void CKestrelDlg::ApplyEndDownloadUI() {
    SetEnabledControls({IDC_SOURCE, IDC_GET_LIST, IDC_CHOOSE_FOLDER, IDC_ADDRESS, IDC_SAVE_PATH,
                        IDC_SORT_LINK1, IDC_SORT_LINK2, IDC_SORT_LINK3},
                       true);
    SetControlText(IDC_DOWNLOAD, tr("下载"));
    SetControlText(IDC_STATUS, tr("下载完毕"));
    SetControlText(IDC_PROGRESS, QString());
}

// ---- IKestrelView ------------------------------------------------------------------

void CKestrelDlg::SetStatusText(const QString& text) {
    PostToWindow([this, text] { SetControlText(IDC_STATUS, text); });
}

void CKestrelDlg::SetProgressText(const QString& text) {
    PostToWindow([this, text] { SetControlText(IDC_PROGRESS, text); });
}

void CKestrelDlg::SetAlbumGroupText(const QString& text) {
    PostToWindow([this, text] { SetControlText(IDC_ALBUM_GROUP, text); });
}

void CKestrelDlg::BeginListUI() {
    PostToWindow([this] { ApplyBeginListUI(); });
}

void CKestrelDlg::EndListUI(bool albumsListed) {
    PostToWindow([this, albumsListed] { ApplyEndListUI(albumsListed); });
}

void CKestrelDlg::BeginDownloadUI() {
    PostToWindow([this] { ApplyBeginDownloadUI(); });
}

void CKestrelDlg::EndDownloadUI() {
    PostToWindow([this] { ApplyEndDownloadUI(); });
}

void CKestrelDlg::AlbumUpdated(int albumIndex, const ST_PERLISTRECORD& row) {
    PostToWindow([this, albumIndex, row] { grid_->UpdateAlbumRow(albumIndex, row); });
}

void CKestrelDlg::AlbumsCleared() {
    PostToWindow([this] {
        grid_->SetupAlbumGrid();
        grid_->ClearThumbnails();
    });
}

void CKestrelDlg::AlbumAdded(int albumIndex, const ST_PERLISTRECORD&) {
    PostToWindow([this, albumIndex] { grid_->AddAlbumRow(albumIndex); });
}

void CKestrelDlg::AllAlbumsSelected() {
    PostToWindow([this] { grid_->SelectAllAlbums(true); });
}

void CKestrelDlg::AddressHistoryAdded(const QString& address) {
    PostToWindow([this, address] { addressCombo_->AddItem(address); });
}

void CKestrelDlg::ShowMessage(const QString& text) {
    messages_->Post(text);
}

void CKestrelDlg::ShowWarning(const QString& text) {
    messages_->PostWarning(text);
}

void CKestrelDlg::AlbumFellShort(int albumIndex, const QString& reason) {
    PostToWindow([this, albumIndex, reason] { grid_->ShowAlbumFailure(albumIndex, reason); });
}

bool CKestrelDlg::AskYesNo(const QString& text) {
    return messages_->Ask(text);
}

void CKestrelDlg::OpenUrl(const QString& url) {
    PostToWindow([this, url] { OpenAddress(url); });
}

void CKestrelDlg::OpenFolder(const QString& folder) {
    PostToWindow([this, folder] { hooks_.openFolder(folder); });
}

void CKestrelDlg::AlbumDownloadEnded(qint64, int) {
    // The progress ping: the album's end needs nothing more from the window.
}
