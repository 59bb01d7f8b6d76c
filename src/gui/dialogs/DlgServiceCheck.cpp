#include "dialogs/DlgServiceCheck.h"

#include "ScreenFit.h"
#include "app/ServiceCheck.h"
#include "dialogs/ServiceCheckReport.h"
#include "sources/InstagramAccount.h"
#include "sources/api/InstagramApiFetch.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QVBoxLayout>

#include <system_error>

using namespace Qt::StringLiterals;

namespace {

constexpr int kCopiedNoteMs = 2000;
// What the dialog would like to be; a smaller screen gets less, and the
// user may make it smaller still, down to a table of a few rows.
constexpr QSize kPreferredSize(980, 460);
constexpr QSize kLeastTableSize(320, 120);
enum { COLUMN_ROUTE, COLUMN_REQUEST, COLUMN_ANSWER, COLUMN_POSTS, COLUMN_TIME, COLUMN_COUNT };

QStringList CellsOf(const ST_ROUTEPROBE& row) {
    return {row.route, row.request.isEmpty() ? u"-"_s : row.request, row.answer,
            row.posts < 0 ? u"-"_s : QString::number(row.posts),
            QString::number(row.milliseconds) + u" ms"_s};
}

} // namespace

CDlgServiceCheck::CDlgServiceCheck(const QString& address, ExtendedSettings extended, QString login,
                                   QWidget* parent)
    : QDialog(parent), status_(new QLabel(this)), heading_(new QLabel(this)),
      table_(new QTableWidget(0, COLUMN_COUNT, this)), login_(std::move(login)),
      copy_(new QPushButton(tr("复制"), this)) {
    setWindowTitle(tr("检测 Instagram 连接"));
    status_->setObjectName(u"checkStatus"_s);
    status_->setWordWrap(true);
    heading_->setObjectName(u"checkHeading"_s);
    heading_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    table_->setObjectName(u"checkTable"_s);
    table_->setHorizontalHeaderLabels({tr("途径"), tr("请求"), tr("答复"), tr("帖子"), tr("用时")});
    table_->verticalHeader()->hide();
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setWordWrap(false);
    table_->setTextElideMode(Qt::ElideMiddle);
    table_->setMinimumSize(kLeastTableSize);
    // The request takes what the other columns leave; each column can be
    // widened by hand, and a long request shows whole as its tooltip.
    QHeaderView* header = table_->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->setSectionResizeMode(COLUMN_REQUEST, QHeaderView::Stretch);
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
    layout->addWidget(heading_);
    layout->addWidget(table_, 1);
    layout->addWidget(hint);
    layout->addLayout(buttons);
    if (const QScreen* screen = ScreenForWindow(this))
        resize(kPreferredSize.boundedTo(RoomOnScreen(this, screen)));

    connect(this, &CDlgServiceCheck::RowArrived, this, &CDlgServiceCheck::AddRow,
            Qt::QueuedConnection);
    connect(this, &CDlgServiceCheck::ReportArrived, this, &CDlgServiceCheck::ShowReport,
            Qt::QueuedConnection);
    const QString account = InstagramAccountOfAddress(address, extended.instagramWebHost);
    if (account.isEmpty()) {
        status_->setText(tr("地址栏中没有 Instagram 账号地址。请先在地址栏输入要检测的账号地址"
                            "（例如 https://www.instagram.com/账号名/），再检测连接。"));
        heading_->hide();
        table_->hide();
        hint->hide();
        copy_->hide();
        return;
    }
    const QString host = CServiceCheck::AskedApiBase(extended);
    heading_->setText(ServiceCheckHeading(account, HasInstagramSession(host), host));
    Start(account, std::move(extended));
}

CDlgServiceCheck::~CDlgServiceCheck() {
    // Every request polls the flag, so the worker ends within moments and
    // never outlives the dialog whose signal it emits.
    abort_ = true;
    // False when no account was found or the thread could not start. Destroying a thread that is
    // still joinable would terminate the program, so the join cannot be left out.
    if (worker_.joinable())
        worker_.join();
}

void CDlgServiceCheck::Start(const QString& account, ExtendedSettings extended) {
    status_->setText(tr("正在检测…"));
    try {
        // The worker owns copies of the account and the settings, because the constructor's own
        // are gone soon after. The captured this stays valid, as the destructor waits for the
        // thread.
        worker_ = std::thread([this, account, extended = std::move(extended)] {
            ServiceCheckFunc(account, extended);
        });
    } catch (const std::system_error&) {
        // std::thread throws when the system cannot create one. The dialog then stays open with
        // this text, and the copy button remains disabled.
        status_->setText(tr("无法开始检测：系统资源不足，请稍后再试。"));
    }
}

void CDlgServiceCheck::ServiceCheckFunc(const QString& account, const ExtendedSettings& extended) {
    const ST_SERVICECHECK check =
        CServiceCheck(extended, &abort_).Run(account, [this](const ST_ROUTEPROBE& row) {
            if (!abort_)
                emit RowArrived(CellsOf(row), QPrivateSignal());
        });
    if (abort_)
        return;
    const QString host = CServiceCheck::AskedApiBase(extended);
    ST_SERVICECHECKREPORT report =
        MakeServiceCheckReport(account, HasInstagramSession(host), host, check.rows);
    if (check.end == ServiceCheckEnd::TimedOut) {
        const QString timedOut = CServiceCheck::TimedOutText(extended);
        report.verdict = timedOut + u'\n' + report.verdict;
        report.text += timedOut + u'\n';
    }
    emit ReportArrived(report.verdict, report.text + login_, QPrivateSignal());
}

void CDlgServiceCheck::AddRow(const QStringList& cells) {
    const int row = table_->rowCount();
    table_->insertRow(row);
    for (int column = 0; column < COLUMN_COUNT && column < cells.size(); ++column) {
        auto* cell = new QTableWidgetItem(cells.at(column));
        cell->setToolTip(cells.at(column));
        if (column == COLUMN_POSTS || column == COLUMN_TIME)
            cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        table_->setItem(row, column, cell);
    }
    for (const int column : {COLUMN_ROUTE, COLUMN_ANSWER, COLUMN_POSTS, COLUMN_TIME})
        table_->resizeColumnToContents(column);
}

void CDlgServiceCheck::ShowReport(const QString& verdict, const QString& report) {
    status_->setText(verdict);
    report_ = report;
    copy_->setEnabled(true);
    emit Checked(report);
}

void CDlgServiceCheck::CopyReport() {
    QGuiApplication::clipboard()->setText(report_);
    // The copy itself shows nowhere: the button says it happened, for a moment.
    copy_->setText(tr("已复制"));
    copiedTimer_.start(kCopiedNoteMs);
}
