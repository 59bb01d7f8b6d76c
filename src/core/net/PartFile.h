// A download's body on its way to the target file. It grows in a temporary
// file beside the target and replaces the target only when committed, so a
// target is never left partial; an uncommitted temporary file is removed.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <functional>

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
    // Closes the temporary file and renames it over the target, or hands it
    // to the placer when one is set.
    bool Commit();

    // Puts a finished body where it belongs instead of replacing the target:
    // handed the path of the complete temporary file (still locked, except
    // on Windows, where an open file cannot move), it moves the file into
    // place or removes it itself and returns true; false leaves the file
    // where it is, and the commit fails.
    using Placer = std::function<bool(const QString& temporaryPath)>;
    void SetPlacer(Placer placer) { m_placer = std::move(placer); }

private:
    void Discard();
    bool WritePending();

    QString m_target;
    QFile m_file;
    qint64 m_size = 0;
    QByteArray m_pending; // taken but not yet written: see Write
    Placer m_placer;
};
