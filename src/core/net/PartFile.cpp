#include "net/PartFile.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cstdio>
#ifdef Q_OS_WIN
#include <filesystem>
#include <system_error>
#endif

namespace {
constexpr int kNameTries = 8;
constexpr qsizetype kLongestFileName = 255; // bytes, on the common file systems
const QString kPartMark = QStringLiteral(".kestrel-part-");

// Beside the target, named after it when the name leaves room for the mark.
QString TemporaryName(const QString& target, const QString& suffix) {
    const qsizetype nameStart =
        std::max(target.lastIndexOf(u'/'), target.lastIndexOf(QDir::separator())) + 1;
    const QString mark = kPartMark + suffix;
    const qsizetype length = QFile::encodeName(target.sliced(nameStart) + mark).size();
    if (length <= kLongestFileName)
        return target + mark;
    return target.first(nameStart) + mark;
}

// Replaces an existing target, as the temporary file is complete by now.
bool ReplaceFile(const QString& from, const QString& to) {
#ifdef Q_OS_WIN
    std::error_code error;
    std::filesystem::rename(std::filesystem::path(from.toStdWString()),
                            std::filesystem::path(to.toStdWString()), error);
    return !error;
#else
    return ::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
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
    if (!ReplaceFile(m_file.fileName(), m_target))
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
