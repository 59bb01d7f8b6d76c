// The naming dialog: prefixes, suffixes, find-and-replace lists and the two
// naming modes of one source, edited in place when the user confirms.
#pragma once

#include "dialogs/DialogMessage.h"
#include "settings/SettingsBlock.h"

#include <QDialog>

class QButtonGroup;
class QGridLayout;
class QLineEdit;

class CDlgSaveSet : public QDialog {
    Q_OBJECT
public:
    explicit CDlgSaveSet(SaveSettings& settings, QWidget* parent = nullptr);

    void SetMessageFunc(ShowMessageFunc showMessage) { m_showMessage = std::move(showMessage); }

private:
    // Both group builders read their starting values from m_settings, so they can run only once it
    // is bound. The boxes they return are already children of the dialog.
    QWidget* CreateFileNameGroup();
    QWidget* CreateFolderGroup();
    QLineEdit* AddTextEdit(QGridLayout* grid, int row, int column, const QString& label, int id,
                           const QString& text);
    QButtonGroup* AddRadioRow(QGridLayout* grid, int row, const QStringList& texts, int firstId,
                              int checkedIndex);
    void OnConfirm();
    void OnHelpLink();

    // The caller's own block, not a copy: it has to outlive the dialog.
    SaveSettings& m_settings;
    ShowMessageFunc m_showMessage = ShowDialogMessage;
    // The edits and button groups are children of the dialog, which deletes them; these pointers
    // only let OnConfirm read them.
    QLineEdit* m_prefix = nullptr;
    QLineEdit* m_suffix = nullptr;
    QLineEdit* m_findList = nullptr;
    QLineEdit* m_replaceList = nullptr;
    QLineEdit* m_folderPrefix = nullptr;
    QLineEdit* m_folderSuffix = nullptr;
    // checkedId() of a group gives the mode to store, or -1 when nothing is ticked.
    QButtonGroup* m_namingMode = nullptr;
    QButtonGroup* m_folderMode = nullptr;
};
