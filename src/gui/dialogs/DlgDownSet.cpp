#include "dialogs/DlgDownSet.h"

#include "app/ParameterCheck.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// Keeps a reference to settings, so the caller's block has to outlive the dialog.
CDlgDownSet::CDlgDownSet(DownSettings& settings, QWidget* parent)
    : QDialog(parent), m_settings(settings) {
    setWindowTitle(tr("设置"));

    auto* group = new QGroupBox(tr("下载参数设置"), this);
    auto* form = new QFormLayout(group);
    // Rows in the order the dialog shows them; the ids are the edits' names.
    m_threads = AddNumberRow(form, tr("线程数(1~15)："), 1002, settings.threads);
    m_timeout = AddNumberRow(form, tr("超时(S, >=10)："), 1003, settings.timeoutSec);
    m_minSize = AddNumberRow(form, tr("图片最小值(K)："), 1000, settings.minSizeKB);
    m_maxSize = AddNumberRow(form, tr("图片最大值(K)："), 1001, settings.maxSizeKB);

    auto* confirm = new QPushButton(tr("确 定"), this);
    confirm->setObjectName(QStringLiteral("button1023"));
    confirm->setDefault(true);
    connect(confirm, &QPushButton::clicked, this, &CDlgDownSet::OnConfirm);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(confirm);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// The id serves only as the object name, 1002 giving "edit1002". No validator is set, so the edit
// accepts any text until OnConfirm checks it.
QLineEdit* CDlgDownSet::AddNumberRow(QFormLayout* form, const QString& label, int id,
                                     std::uint16_t value) {
    auto* edit = new QLineEdit(QString::number(value), this);
    edit->setObjectName(QStringLiteral("edit%1").arg(id));
    form->addRow(label, edit);
    return edit;
}

QString CDlgDownSet::FieldName(DownParameter parameter) {
    switch (parameter) {
    case DownParameter::Threads:
        return tr("线程数");
    case DownParameter::Timeout:
        return tr("超时(S)");
    case DownParameter::MinKB:
        return tr("图片最小值(K)");
    case DownParameter::MaxKB:
        break;
    }
    return tr("图片最大值(K)");
}

void CDlgDownSet::OnConfirm() {
    ST_PARAMETERREFUSAL refusal;
    const std::optional<DownSettings> checked = CheckDownSettings(
        m_threads->text(), m_timeout->text(), m_minSize->text(), m_maxSize->text(), refusal);
    if (!checked) {
        m_showMessage(this, ParameterRefusalText(refusal, FieldName(refusal.parameter)));
        return;
    }
    m_settings = *checked;
    accept();
}
