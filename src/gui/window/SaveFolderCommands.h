// CSaveFolderCommands: the save folder, chosen with the folder browser,
// opened in the file manager, set by dropping a file or folder on the window,
// or typed; each one a run used is kept in the save-path history.
#pragma once

#include <QCoreApplication>
#include <QString>

class CComboBox2;
class CKestrelController;
class QMimeData;
class QWidget;
struct ST_WINDOWHOOKS;

class CSaveFolderCommands {
    Q_DECLARE_TR_FUNCTIONS(CSaveFolderCommands)
public:
    // owner: the window the folder browser belongs to; hooks are read when used.
    CSaveFolderCommands(QWidget& owner, CComboBox2& savePathBox, CKestrelController& controller,
                        const ST_WINDOWHOOKS& hooks);

    void Choose();
    void Open();
    // A dropped file sets its folder, a dropped folder itself.
    void Drop(const QString& path);
    // The folder typed into the save box, once a run has started with it.
    void RecordTyped();

private:
    // Keeps the folder in the save-path history (and its list), once.
    void Record(const QString& folder);

    QWidget& owner_;
    CComboBox2& savePathBox_;
    CKestrelController& controller_;
    const ST_WINDOWHOOKS& hooks_;
};

// The first local file or folder of a drag, or empty.
QString FirstDroppedPath(const QMimeData* data);
