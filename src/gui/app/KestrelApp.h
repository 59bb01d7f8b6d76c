// CKestrelApp: the application object. It reads the command line, creates the
// main window hidden behind its splash and runs the event loop until the
// window closes.
#pragma once

#include <QApplication>

class CKestrelApp : public QApplication {
    Q_OBJECT
public:
    CKestrelApp(int& argc, char** argv);

    // Runs the program; the exit code.
    int Run();
};
