// The Instagram connection check of the window: the account of the address
// box asked through every listing route once, on a worker thread, each route
// a row of the table as soon as it has answered, then the verdict; the whole
// report can be copied. Closing the dialog cancels a running check.
#pragma once

#include "settings/ExtendedSettings.h"

#include <QDialog>
#include <QTimer>

#include <atomic>
#include <thread>

class QLabel;
class QPushButton;
class QTableWidget;

class CDlgServiceCheck : public QDialog {
    Q_OBJECT
public:
    // address: the address box's text; the settings are those the next
    // listing would use; login: the login in use as --print-settings names
    // it, which ends the report. The check starts at once.
    CDlgServiceCheck(const QString& address, ExtendedSettings extended, QString login,
                     QWidget* parent = nullptr);
    ~CDlgServiceCheck() override;
    CDlgServiceCheck(const CDlgServiceCheck&) = delete;
    CDlgServiceCheck& operator=(const CDlgServiceCheck&) = delete;

signals:
    // A check ended; report is the text the feedback page carries.
    void Checked(const QString& report);
    // From the worker thread to the window thread (queued): a route's cells,
    // and at the end the verdict with the whole report.
    void RowArrived(const QStringList& cells, QPrivateSignal);
    void ReportArrived(const QString& verdict, const QString& report, QPrivateSignal);

private:
    void Start(const QString& account, ExtendedSettings extended);
    void ServiceCheckFunc(const QString& account, const ExtendedSettings& extended);
    void AddRow(const QStringList& cells);
    void ShowReport(const QString& verdict, const QString& report);
    void CopyReport();

    QLabel* status_;
    QLabel* heading_; // the account and the host asked
    QTableWidget* table_;
    QString report_; // what "复制" copies
    const QString login_;
    QPushButton* copy_;
    QTimer copiedTimer_; // how long the copy button says "已复制"
    std::atomic<bool> abort_{false};
    std::thread worker_;
};
