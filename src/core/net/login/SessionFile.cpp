#include "net/login/SessionFile.h"

#include "util/FileHelpers.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

#include <algorithm>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
const QByteArray HEADER = QByteArrayLiteral("# Kestrel session");
const QByteArray ORIGIN_MARK = QByteArrayLiteral("# origin: ");
constexpr qint64 MAX_SESSION_BYTES = qint64(1024) * 1024;

bool WriteAll(int descriptor, const QByteArray& bytes) {
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(descriptor, bytes.constData() + done,
                                  static_cast<std::size_t>(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}
} // namespace

QString SessionFilePath(const QString& profileFolder) {
    return QDir(profileFolder).filePath(QStringLiteral("login-session.txt"));
}

QByteArray SessionOrigin(const QString& source, const QList<ST_COOKIE>& cookies) {
    QList<QByteArray> lines;
    for (const ST_COOKIE& cookie : cookies)
        lines.append(FormatNetscapeLine(cookie));
    std::sort(lines.begin(), lines.end());
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(source.toUtf8());
    for (const QByteArray& line : lines) {
        hash.addData(QByteArrayView("\n"));
        hash.addData(line);
    }
    return hash.result().toHex();
}

std::optional<ST_SESSIONFILE> ReadSessionFile(const QString& path) {
    QByteArray content;
    if (ReadRegularFile(path, MAX_SESSION_BYTES, content) != LocalFileStatus::Ok ||
        !content.startsWith(HEADER))
        return std::nullopt;
    ST_SESSIONFILE session;
    for (const QByteArray& line : content.split('\n')) {
        if (line.startsWith(ORIGIN_MARK))
            session.origin = line.mid(ORIGIN_MARK.size()).trimmed();
        else if (const std::optional<ST_COOKIE> cookie = ParseNetscapeLine(line))
            session.cookies.append(*cookie);
    }
    if (session.origin.isEmpty())
        return std::nullopt;
    return session;
}

bool WriteSessionFile(const QString& path, const ST_SESSIONFILE& session, qint64 now) {
    QByteArray content = HEADER + '\n' + ORIGIN_MARK + session.origin + '\n';
    for (const ST_COOKIE& cookie : session.cookies) {
        if (cookie.IsExpiredAt(now))
            continue;
        const QByteArray line = FormatNetscapeLine(cookie);
        if (!line.isEmpty())
            content += line + '\n';
    }
    const QString temporary = TemporaryFileBeside(path, kSaveFileMark);
    const QByteArray native = QFile::encodeName(temporary);
    const int descriptor =
        ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (descriptor < 0)
        return false;
    // The mode is the one asked for whatever the umask says.
    const bool written = ::fchmod(descriptor, 0600) == 0 && WriteAll(descriptor, content) &&
                         ::fsync(descriptor) == 0;
    if (::close(descriptor) != 0 || !written || !RenameOver(temporary, path)) {
        QFile::remove(temporary);
        return false;
    }
    return true;
}
