#include "net/PartFile.h"

#include "util/FileHelpers.h"

#include <QFileInfo>

namespace {
constexpr int kNameTries = 8;
} // namespace

CPartFile::CPartFile(const QString& target) : m_target(target) {}

CPartFile::~CPartFile() {
    Discard();
}

bool CPartFile::Open() {
    for (int i = 0; i < kNameTries; ++i) {
        const QString name = TemporaryFileBeside(m_target, kPartFileMark);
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
    // Whatever stands at the target, a planted symlink included, is replaced.
    if (!RenameOver(m_file.fileName(), m_target))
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
