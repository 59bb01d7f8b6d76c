// The download-parameter dialog: threads, time-out and the picture size
// limits of one source, edited in place when the user confirms.
#pragma once

#include "app/ParameterCheck.h"
#include "dialogs/DialogMessage.h"
#include "settings/SettingsBlock.h"

#include <QDialog>

class QFormLayout;
class QLineEdit;

class CDlgDownSet : public QDialog {
    Q_OBJECT
public:
    explicit CDlgDownSet(DownSettings& settings, QWidget* parent = nullptr);

    void SetMessageFunc(ShowMessageFunc showMessage) { m_showMessage = std::move(showMessage); }

private:
    void OnConfirm();
    // The field a refusal names, as the dialog's label calls it.
    static QString FieldName(DownParameter parameter);
    QLineEdit* AddNumberRow(QFormLayout* form, const QString& label, int id, std::uint16_t value);

    DownSettings& m_settings;
    ShowMessageFunc m_showMessage = ShowDialogMessage;
    QLineEdit* m_threads = nullptr;
    QLineEdit* m_timeout = nullptr;
    QLineEdit* m_minSize = nullptr;
    QLineEdit* m_maxSize = nullptr;
};
