/*
 * Shows the help pages in a text browser with contents, back and copy buttons. Each page is shown
 * through Open, which records it in current_ and history_; clicked links arrive at FollowLink,
 * which sends help addresses and links between pages to Open and web links to openWeb_. Where
 * HelpPageSource is empty for a valid address, the feedback page is generated from facts_ instead
 * of loaded.
 */
#include "help/HelpWindow.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {

constexpr int kWidth = 720;
constexpr int kHeight = 560;

// The folder is dropped, so an English page gives the same address and Open picks the language in
// use. The file name must end in .html, since five characters are cut off unchecked.
QString ToHelpAddress(const QUrl& source) {
    // qrc:/help/naming.html#x -> kestrel-help:naming#x
    QString page = source.path().section(QLatin1Char('/'), -1);
    page.chop(QStringLiteral(".html").size());
    QString address = HelpAddress(page);
    if (source.hasFragment())
        address += QLatin1Char('#') + source.fragment();
    return address;
}

} // namespace

CHelpWindow::CHelpWindow(ST_HELPFACTS facts, QWidget* parent)
    : QDialog(parent), facts_(std::move(facts)), browser_(new QTextBrowser(this)),
      back_(new QPushButton(tr("后退"), this)), copyReport_(new QPushButton(tr("复制报告"), this)),
      openWeb_([](const QString& address) { QDesktopServices::openUrl(QUrl(address)); }) {
    setWindowTitle(tr("Kestrel 帮助"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    browser_->setObjectName(QStringLiteral("helpBrowser"));
    // Every link goes through FollowLink: the pages never leave the window on their own.
    browser_->setOpenLinks(false);
    browser_->setOpenExternalLinks(false);
    connect(browser_, &QTextBrowser::anchorClicked, this, &CHelpWindow::FollowLink);

    auto* contents = new QPushButton(tr("目录"), this);
    connect(contents, &QPushButton::clicked, this,
            [this] { Open(HelpAddress(QStringLiteral("help"))); });
    connect(back_, &QPushButton::clicked, this, [this] {
        if (history_.size() < 2)
            return;
        // The last entry is the page shown. From help, naming, errors this removes errors and
        // takes out naming, which Open then appends again, leaving help, naming.
        history_.removeLast();
        const QString previous = history_.takeLast();
        Open(previous);
    });
    copyReport_->setObjectName(QStringLiteral("copyReport"));
    connect(copyReport_, &QPushButton::clicked, this, &CHelpWindow::CopyReport);
    copiedTimer_.setSingleShot(true);
    connect(&copiedTimer_, &QTimer::timeout, this,
            [this] { copyReport_->setText(tr("复制报告")); });
    auto* close = new QPushButton(tr("关闭"), this);
    connect(close, &QPushButton::clicked, this, &QDialog::close);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(contents);
    buttons->addWidget(back_);
    buttons->addWidget(copyReport_);
    buttons->addStretch();
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(browser_);
    resize(kWidth, kHeight);
}

// FollowLink calls the opener without testing it, so it must not be empty.
void CHelpWindow::SetWebOpener(std::function<void(const QString&)> open) {
    openWeb_ = std::move(open);
}

// Redraws only when the feedback page is showing; current_ is empty until the first Open. Going
// round Open keeps the history from growing.
void CHelpWindow::SetFacts(ST_HELPFACTS facts) {
    facts_ = std::move(facts);
    if (!current_.isEmpty() && HelpPageSource(current_).isEmpty())
        browser_->setHtml(FeedbackPageHtml(facts_));
}

// An address that is no help page returns false and leaves page, title and history as they were.
bool CHelpWindow::Open(const QString& address) {
    if (!IsHelpAddress(address))
        return false;
    const QUrl source = HelpPageSource(address);
    if (source.isEmpty())
        browser_->setHtml(FeedbackPageHtml(facts_));
    else
        browser_->setSource(source);
    // Read after the page is set, because the title comes from the document now in the browser.
    setWindowTitle(tr("Kestrel 帮助 - %1").arg(browser_->documentTitle()));
    copyReport_->setVisible(source.isEmpty());
    current_ = address;
    history_.append(address);
    back_->setEnabled(history_.size() > 1);
    return true;
}

void CHelpWindow::FollowLink(const QUrl& link) {
    if (link.scheme() == QString::fromUtf16(HELP_SCHEME)) {
        Open(link.toString());
        return;
    }
    if (link.scheme() == QLatin1StringView("http") || link.scheme() == QLatin1StringView("https")) {
        openWeb_(link.toString());
        return;
    }
    // A link between the shipped pages, relative to the page shown.
    const QUrl resolved = browser_->source().resolved(link);
    // A link such as "#x" resolves to the page already shown; it only scrolls and adds no step to
    // the history.
    if (resolved.scheme() == QLatin1StringView("qrc") &&
        resolved.path() == browser_->source().path()) {
        browser_->scrollToAnchor(link.fragment());
        return;
    }
    // Links that resolve to any other scheme are ignored.
    if (resolved.scheme() == QLatin1StringView("qrc"))
        Open(ToHelpAddress(resolved));
}

void CHelpWindow::CopyReport() {
    QGuiApplication::clipboard()->setText(FeedbackReportText(facts_));
    // The copy itself shows nowhere: the button says it happened, for a moment.
    copyReport_->setText(tr("已复制"));
    // Copying again while the note shows restarts the timer, so the note lasts its full time from
    // the latest copy.
    copiedTimer_.start(kCopiedNoteMs);
}
