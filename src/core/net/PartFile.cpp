#include "net/PartFile.h"

#include "util/FileHelpers.h"

CPartFile::CPartFile(const QString& target) : m_target(target) {}

CPartFile::~CPartFile() {
    Discard();
}

bool CPartFile::Open() {
    // Unbuffered: libcurl hands the body over in blocks already; QFile's
    // buffer would only copy them once more.
    return OpenTemporaryBeside(m_file, m_target, kPartFileMark, QIODevice::Unbuffered);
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
    // Whatever stands at the target, a planted symlink included, is replaced.
    if (!CommitTemporary(m_file, m_target))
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
