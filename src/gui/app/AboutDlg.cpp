/*
 * Builds the about dialog entirely in its constructor: an icon beside the version and a decoded
 * text line, in a titled group above one button. Widgets are created without a parent, and the
 * layouts hand them to the dialog once they are attached to it.
 */
#include "AboutDlg.h"

#include "ProductTexts.h"
#include "Resources.h"
#include "window/ControlIds.h"

#include "remote/UpdateCheck.h"
#include "util/HiddenTexts.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

CAboutDlg::CAboutDlg(QWidget* parent)
    : QDialog(parent), version_(new QLabel(GetVersionLabel())),
      line_(new QLabel(DecodeHiddenText(HiddenText::AboutLine))) {
    InitKestrelResources();
    setWindowTitle(tr("关于"));
    version_->setObjectName(QStringLiteral("ctl%1").arg(IDC_ABOUT_VERSION));
    line_->setObjectName(QStringLiteral("ctl%1").arg(IDC_ABOUT_LINE));
    line_->setWordWrap(true);

    auto* icon = new QLabel;
    icon->setPixmap(QIcon(APPLICATION_ICON).pixmap(48, 48));
    icon->setAlignment(Qt::AlignTop);

    auto* texts = new QVBoxLayout;
    texts->addWidget(version_);
    texts->addWidget(line_);
    auto* groupLayout = new QHBoxLayout;
    groupLayout->addWidget(icon);
    // Stretch 1 gives the spare width to the texts, while the icon keeps its own.
    groupLayout->addLayout(texts, 1);
    auto* group = new QGroupBox(ProductTitle());
    group->setLayout(groupLayout);

    auto* ok = new QPushButton(tr("确定"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(buttons);
    // The dialog follows its layout's size hint and cannot be resized by the user; the group's
    // minimum width keeps the wrapped line from becoming too narrow.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    group->setMinimumWidth(360);
}
