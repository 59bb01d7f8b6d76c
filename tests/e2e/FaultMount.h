// A small tmpfs on a folder of the test's own, for the faults of a disk: full,
// or turned read-only while a run works. Unmounted when the guard goes,
// whatever the test did; mounts made after PrivateMountsForThisThread() also
// vanish with the test process if it dies first.
#pragma once

#include <QByteArray>
#include <QString>

namespace faultdisk {

// Gives the calling thread (and the programs it starts) a mount namespace of
// its own whose mounts never reach the rest of the system. Once per thread;
// false when the system does not allow it (mounts then are shared, and only
// the guards remove them).
bool PrivateMountsForThisThread();

class CTmpfsMount {
public:
    // Mounts a tmpfs of sizeBytes on folder, which must exist and be empty.
    CTmpfsMount(const QString& folder, qint64 sizeBytes);
    ~CTmpfsMount();
    CTmpfsMount(const CTmpfsMount&) = delete;
    CTmpfsMount& operator=(const CTmpfsMount&) = delete;

    bool IsMounted() const { return m_mounted; }
    // Why it could not be mounted or remounted.
    const QString& Error() const { return m_error; }

    // Remounts read-only or writable. A file open for writing makes the
    // kernel refuse read-only for a while; that is retried for up to waitMs.
    bool SetReadOnly(bool readOnly, int waitMs = 2000);

    // Takes all the free space with a file of this name; its size.
    qint64 Fill(const QString& fileName) const;

private:
    QByteArray m_path;
    bool m_mounted = false;
    QString m_error;
};

} // namespace faultdisk
