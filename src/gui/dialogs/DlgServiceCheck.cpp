#include "dialogs/DlgServiceCheck.h"

#include "app/ServiceCheck.h"
#include "dialogs/ServiceCheckReport.h"
#include "sources/InstagramAccount.h"
#include "sources/api/InstagramApiFetch.h"

#include <QClipboard>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>
#include <QTextOption>
#include <QVBoxLayout>

#include <algorithm>
#include <system_error>

using namespace Qt::StringLiterals;

namespace {

constexpr int kCopiedNoteMs = 2000;
constexpr int kTableWidthChars = 110;
constexpr int kTableHeightLines = 14;

// The table stays tab-separated, as it is copied; tab stops at the end of
// each column's widest field line the columns up on screen.
void AlignColumns(QPlainTextEdit& edit, const QString& text) {
    const QFontMetricsF metrics(edit.font());
    const qreal gap = metrics.horizontalAdvance(u"  "_s);
    QList<qreal> widths;
    for (const QString& line : text.split(u'\n')) {
        const QStringList fields = line.split(u'\t');
        for (qsizetype i = 0; i + 1 < fields.size(); ++i) {
            if (widths.size() <= i)
                widths.append(0);
            widths[i] = std::max(widths[i], metrics.horizontalAdvance(fields.at(i)));
        }
    }
    QList<qreal> stops;
    qreal position = 0;
    for (const qreal width : std::as_const(widths))
        stops.append(position += width + gap);
    QTextOption option = edit.document()->defaultTextOption();
    option.setTabArray(stops);
    edit.document()->setDefaultTextOption(option);
}

} // namespace

CDlgServiceCheck::CDlgServiceCheck(const QString& address, ExtendedSettings extended,
                                   QWidget* parent)
    : QDialog(parent), status_(new QLabel(this)), table_(new QPlainTextEdit(this)),
      copy_(new QPushButton(tr("复制"), this)) {
    setWindowTitle(tr("检测 Instagram 连接"));
    status_->setObjectName(u"checkStatus"_s);
    status_->setWordWrap(true);
    table_->setObjectName(u"checkTable"_s);
    table_->setReadOnly(true);
    table_->setLineWrapMode(QPlainTextEdit::NoWrap);
    table_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    const QFontMetricsF metrics(table_->font());
    table_->setMinimumSize(int(metrics.horizontalAdvance(u'M') * kTableWidthChars),
                           int(metrics.lineSpacing() * kTableHeightLines));
    auto* hint = new QLabel(tr("可点“复制”把结果发给向您提供本程序的人；"
                               "“问题反馈”页面也会附上本次运行中最近一次的结果。"),
                            this);
    hint->setWordWrap(true);

    copy_->setObjectName(u"copyCheck"_s);
    copy_->setEnabled(false);
    connect(copy_, &QPushButton::clicked, this, &CDlgServiceCheck::CopyReport);
    copiedTimer_.setSingleShot(true);
    connect(&copiedTimer_, &QTimer::timeout, this, [this] { copy_->setText(tr("复制")); });
    auto* close = new QPushButton(tr("关闭"), this);
    close->setObjectName(u"closeCheck"_s);
    connect(close, &QPushButton::clicked, this, &QDialog::close);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(copy_);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(status_);
    layout->addWidget(table_);
    layout->addWidget(hint);
    layout->addLayout(buttons);

    connect(this, &CDlgServiceCheck::ReportArrived, this, &CDlgServiceCheck::ShowReport,
            Qt::QueuedConnection);
    const QString account = InstagramAccountOfAddress(address, extended.instagramWebHost);
    if (account.isEmpty()) {
        status_->setText(tr("地址栏中没有 Instagram 账号地址。请先在地址栏输入要检测的账号地址"
                            "（例如 https://www.instagram.com/账号名/），再检测连接。"));
        table_->hide();
        hint->hide();
        copy_->hide();
        return;
    }
    Start(account, std::move(extended));
}

CDlgServiceCheck::~CDlgServiceCheck() {
    // Every request polls the flag, so the worker ends within moments and
    // never outlives the dialog whose signal it emits.
    abort_ = true;
    if (worker_.joinable())
        worker_.join();
}

void CDlgServiceCheck::Start(const QString& account, ExtendedSettings extended) {
    status_->setText(tr("正在检测…"));
    try {
        worker_ = std::thread([this, account, extended = std::move(extended)] {
            ServiceCheckFunc(account, extended);
        });
    } catch (const std::system_error&) {
        status_->setText(tr("无法开始检测：系统资源不足，请稍后再试。"));
    }
}

void CDlgServiceCheck::ServiceCheckFunc(const QString& account, const ExtendedSettings& extended) {
    const QList<ST_ROUTEPROBE> rows = CServiceCheck(extended, &abort_).Run(account);
    if (abort_)
        return;
    const ST_SERVICECHECKREPORT report =
        MakeServiceCheckReport(account, HasInstagramSession(extended.instagramApiAddress), rows);
    emit ReportArrived(report.verdict, report.text, QPrivateSignal());
}

void CDlgServiceCheck::ShowReport(const QString& verdict, const QString& report) {
    status_->setText(verdict);
    table_->setPlainText(report);
    AlignColumns(*table_, report);
    copy_->setEnabled(true);
    emit Checked(report);
}

void CDlgServiceCheck::CopyReport() {
    QGuiApplication::clipboard()->setText(table_->toPlainText());
    // The copy itself shows nowhere: the button says it happened, for a moment.
    copy_->setText(tr("已复制"));
    copiedTimer_.start(kCopiedNoteMs);
}
