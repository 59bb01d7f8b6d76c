// CHelpWindow: the help window of the program, a browser of the help pages
// shipped with it (HelpPages.h). Links between the pages stay inside it; a
// link to the web is handed to the desktop, nothing else is opened.
#pragma once

#include "help/HelpPages.h"

#include <QDialog>
#include <QTimer>

#include <functional>

class QPushButton;
class QTextBrowser;

// How long "复制报告" says "已复制" after a click.
inline constexpr int kCopiedNoteMs = 2000;

class CHelpWindow : public QDialog {
    Q_OBJECT
public:
    explicit CHelpWindow(ST_HELPFACTS facts, QWidget* parent = nullptr);

    // Shows a help address ("kestrel-help:<page>"); false when it is none.
    bool Open(const QString& address);
    QTextBrowser* Browser() const { return browser_; }
    // The help address shown.
    QString CurrentAddress() const { return current_; }
    // Where a web link goes (the desktop's browser by default).
    void SetWebOpener(std::function<void(const QString&)> open);
    // What the feedback page tells from now on; a feedback page shown is redrawn.
    void SetFacts(ST_HELPFACTS facts);

private:
    void FollowLink(const QUrl& link);
    void CopyReport();

    ST_HELPFACTS facts_;
    QTextBrowser* browser_;
    QPushButton* back_;
    QPushButton* copyReport_;
    QTimer copiedTimer_; // how long the button says "已复制"
    QString current_;
    QStringList history_;
    std::function<void(const QString&)> openWeb_;
};
