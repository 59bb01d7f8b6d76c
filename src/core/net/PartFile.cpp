#include "net/PartFile.h"

#include "util/FileHelpers.h"

namespace {
// libcurl hands a body over in blocks of at most 16 KB; gathering them into
// larger writes spares the kernel most of its calls, which is what a run of
// many small pictures spends its time on.
constexpr qsizetype kWriteBlock = 256 * 1024;
} // namespace

CPartFile::CPartFile(const QString& target) : m_target(target) {}

CPartFile::~CPartFile() {
    Discard();
}

bool CPartFile::Open() {
    // Unbuffered: Write gathers the blocks itself, into larger ones than
    // QFile's buffer would.
    if (!OpenTemporaryBeside(m_file, m_target, kPartFileMark, QIODevice::Unbuffered))
        return false;
    m_pending.reserve(kWriteBlock);
    return true;
}

bool CPartFile::Write(const char* data, qsizetype size) {
    if (!m_file.isOpen())
        return false;
    if (m_pending.isEmpty() && size >= kWriteBlock) {
        if (m_file.write(data, size) != size)
            return false;
    } else {
        m_pending.append(data, size);
        if (m_pending.size() >= kWriteBlock && !WritePending())
            return false;
    }
    m_size += size;
    return true;
}

bool CPartFile::WritePending() {
    const bool written = m_pending.isEmpty() || m_file.write(m_pending) == m_pending.size();
    m_pending.resize(0); // keeps its capacity for the next block
    return written;
}

bool CPartFile::Commit() {
    if (!m_file.isOpen() || !WritePending())
        return false;
    if (m_placer) {
        if (!m_file.flush() || m_file.error() != QFileDevice::NoError)
            return false;
#ifdef Q_OS_WIN
        m_file.close();
#endif
        const bool placed = m_placer(m_file.fileName());
        m_file.close();
        if (placed)
            m_file.setFileName(QString());
        return placed;
    }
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
