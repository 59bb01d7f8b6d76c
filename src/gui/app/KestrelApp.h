// CKestrelApp: the application object. It reads the command line, creates the
// main window hidden behind its splash and runs the event loop until the
// window closes.
#pragma once

#include <QApplication>

class CKestrelApp : public QApplication {
    Q_OBJECT
public:
    CKestrelApp(int& argc, char** argv);
    // Closes the login window's browser profile while the application still
    // runs, so what its cookie store took reaches the disk.
    ~CKestrelApp() override;

    // Runs the program; the exit code.
    int Run();
};
