/*
 * Drives a tmpfs through the raw mount calls, so that a test can meet a full or a read-only disk.
 * The namespace call comes first, on the thread that will mount; the guard object then mounts in
 * its constructor and unmounts in its destructor. A failed mount throws nothing: it leaves the
 * mounted flag false and the reason as text, and remounting and unmounting then do nothing.
 */
#include "FaultMount.h"

#include <QFile>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include <sched.h>
#include <sys/mount.h>

namespace faultdisk {
namespace {

// Flags every mount of ours keeps; a remount must repeat them.
constexpr unsigned long kMountFlags = MS_NOSUID | MS_NODEV | MS_NOEXEC;

QString Describe(const char* what, int error) {
    return QStringLiteral("%1: %2").arg(QLatin1StringView(what),
                                        QString::fromLocal8Bit(std::strerror(error)));
}

} // namespace

bool PrivateMountsForThisThread() {
    // The lambda runs at a thread's first call only; later calls return the kept answer and do not
    // unshare again.
    thread_local const bool isPrivate = [] {
        if (::unshare(CLONE_NEWNS) != 0)
            return false;
        // Without this a mount could still propagate to the namespace we left.
        return ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    }();
    return isPrivate;
}

CTmpfsMount::CTmpfsMount(const QString& folder, qint64 sizeBytes)
    : m_path(QFile::encodeName(folder)) {
    const QByteArray options = "size=" + QByteArray::number(sizeBytes) + ",mode=0755";
    if (::mount("tmpfs", m_path.constData(), "tmpfs", kMountFlags, options.constData()) == 0)
        m_mounted = true;
    else
        m_error = Describe("mount -t tmpfs", errno);
}

CTmpfsMount::~CTmpfsMount() {
    if (!m_mounted)
        return;
    // A program that still holds a file there must not keep the mount alive.
    if (::umount2(m_path.constData(), 0) != 0)
        ::umount2(m_path.constData(), MNT_DETACH);
}

bool CTmpfsMount::SetReadOnly(bool readOnly, int waitMs) {
    if (!m_mounted)
        return false;
    const unsigned long flags = MS_REMOUNT | kMountFlags | (readOnly ? MS_RDONLY : 0);
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    for (;;) {
        if (::mount(nullptr, m_path.constData(), nullptr, flags, nullptr) == 0)
            return true;
        // Saved at once, since later calls may overwrite errno. Only EBUSY is retried; with waitMs
        // 0 there is a single attempt.
        const int error = errno;
        if (error != EBUSY || std::chrono::steady_clock::now() >= until) {
            m_error = Describe(readOnly ? "mount -o remount,ro" : "mount -o remount,rw", error);
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

// Needs the mount in place, as its size limit is what ends the loop. Unbuffered writes reach the
// kernel one by one, so a full disk shows as a result of 0 or -1 here, and a partial last block
// still counts.
qint64 CTmpfsMount::Fill(const QString& fileName) const {
    QFile file(QFile::decodeName(m_path) + QLatin1Char('/') + fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return 0;
    const QByteArray block(4096, 'f');
    qint64 size = 0;
    for (qint64 written; (written = file.write(block)) > 0;)
        size += written;
    return size;
}

} // namespace faultdisk
