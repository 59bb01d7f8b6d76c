// A download's body on its way to the target file. It grows in a temporary
// file beside the target and replaces the target only when committed, so a
// target is never left partial; an uncommitted temporary file is removed.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

class CPartFile {
public:
    explicit CPartFile(const QString& target);
    ~CPartFile();
    CPartFile(const CPartFile&) = delete;
    CPartFile& operator=(const CPartFile&) = delete;

    // Creates the temporary file; false when its folder cannot take it.
    bool Open();
    bool IsOpen() const { return m_file.isOpen(); }
    bool Write(const char* data, qsizetype size);
    qint64 Size() const { return m_size; }
    // Closes the temporary file and renames it over the target.
    bool Commit();

private:
    void Discard();
    bool WritePending();

    QString m_target;
    QFile m_file;
    qint64 m_size = 0;
    QByteArray m_pending; // taken but not yet written: see Write
};
