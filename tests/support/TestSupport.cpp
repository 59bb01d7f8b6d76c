/*
 * Whole-file reading and writing for the tests, plus paths into the build folder fixed at compile
 * time.
 */
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace testsupport {

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

bool WriteAll(const QString& path, const QByteArray& bytes) {
    // The result is not checked here: a folder that cannot be made shows as a failed open.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return file.write(bytes) == bytes.size();
}

QString ProgramPath(const QString& name) {
    return QStringLiteral(KESTREL_BINARY_DIR "/bin/") + name;
}

} // namespace testsupport
