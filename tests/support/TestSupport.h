// Small helpers shared by every test program.
#pragma once

#include <QByteArray>
#include <QString>

namespace testsupport {

// Reads a whole file; an empty array when it cannot be read.
QByteArray ReadAll(const QString& path);
// Writes a whole file, creating its folder; false on failure.
bool WriteAll(const QString& path, const QByteArray& bytes);
// Where the built programs are (build/bin).
QString ProgramPath(const QString& name);

} // namespace testsupport
