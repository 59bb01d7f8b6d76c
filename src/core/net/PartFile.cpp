#include "net/PartFile.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

#include <filesystem>
#include <system_error>

namespace {
constexpr int kNameTries = 8;
constexpr qsizetype kLongestFileName = 255; // bytes, on the common file systems
const QString kPartMark = QStringLiteral(".kestrel-part-");

// Beside the target, named after it when the name leaves room for the mark.
QString TemporaryName(const QString& target, const QString& suffix) {
    const QFileInfo info(target);
    const qsizetype length = QFile::encodeName(info.fileName() + kPartMark + suffix).size();
    if (length <= kLongestFileName)
        return target + kPartMark + suffix;
    return info.dir().filePath(kPartMark + suffix);
}

std::filesystem::path NativePath(const QString& path) {
#ifdef Q_OS_WIN
    return std::filesystem::path(path.toStdWString());
#else
    return std::filesystem::path(QFile::encodeName(path).toStdString());
#endif
}
} // namespace

CPartFile::CPartFile(const QString& target) : m_target(target) {}

CPartFile::~CPartFile() {
    Discard();
}

bool CPartFile::Open() {
    for (int i = 0; i < kNameTries; ++i) {
        const QString suffix = QString::number(QRandomGenerator::global()->generate64(), 36);
        const QString name = TemporaryName(m_target, suffix);
        m_file.setFileName(name);
        // NewOnly: never reuse or follow a file that is already there.
        // Unbuffered: libcurl hands the body over in blocks already; QFile's
        // buffer would only copy them once more.
        if (m_file.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered))
            return true;
        m_file.setFileName(QString()); // not ours: Discard must leave it alone
        if (!QFileInfo::exists(name))
            return false; // the folder refuses it; another name will not help
    }
    return false;
}

bool CPartFile::Write(const char* data, qsizetype size) {
    if (!m_file.isOpen() || m_file.write(data, size) != size)
        return false;
    m_size += size;
    return true;
}

bool CPartFile::Commit() {
    if (!m_file.isOpen())
        return false;
    const bool flushed = m_file.flush();
    m_file.close();
    if (!flushed || m_file.error() != QFileDevice::NoError)
        return false;
    std::error_code error;
    std::filesystem::rename(NativePath(m_file.fileName()), NativePath(m_target), error);
    if (error)
        return false;
    m_file.setFileName(QString());
    return true;
}

void CPartFile::Discard() {
    if (m_file.fileName().isEmpty())
        return;
    m_file.close();
    m_file.remove();
    m_file.setFileName(QString());
}
