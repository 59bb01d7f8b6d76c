// CAboutDlg: the About box (template 100) with the version label and the About line.
#pragma once

#include <QDialog>

class QLabel;

class CAboutDlg : public QDialog {
    Q_OBJECT
public:
    explicit CAboutDlg(QWidget* parent = nullptr);

    QLabel* VersionLabel() const { return version_; }
    QLabel* AboutLine() const { return line_; }

private:
    QLabel* version_;
    QLabel* line_;
};
