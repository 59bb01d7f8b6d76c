#include "net/ResponseHead.h"

#include <QList>

#include <limits>

namespace {
bool IsBlankLine(QByteArrayView line) {
    return line == "\r\n" || line == "\n";
}

bool HasLocation(const QByteArray& block) {
    for (const QByteArray& line : block.split('\n')) {
        if (line.size() > 9 &&
            QByteArrayView(line).first(9).compare("location:", Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}
} // namespace

CResponseHead::LineEffect CResponseHead::AddLine(QByteArrayView line) {
    if (m_blockEnded) {
        if (!line.startsWith("HTTP/"))
            return LineEffect::Header; // trailer of a chunked body, not part of the head
        m_block.clear();
        m_blockEnded = false;
        m_any = true;
    }
    if (!IsBlankLine(line)) {
        m_block.append(line);
        return LineEffect::Header;
    }
    m_block.append(line);
    m_blockEnded = true;
    const int status = Status();
    const bool interim =
        (status >= 100 && status < 200) || (status >= 300 && status < 400 && HasLocation(m_block));
    return interim ? LineEffect::EndOfInterim : LineEffect::EndOfFinal;
}

QByteArray CResponseHead::HeaderValue(QByteArrayView name) const {
    return HeaderValueOf(m_block, name);
}

QByteArray HeaderValueOf(const QByteArray& block, QByteArrayView name) {
    for (const QByteArray& line : block.split('\n')) {
        const qsizetype colon = line.indexOf(':');
        if (colon == name.size() &&
            QByteArrayView(line).first(colon).compare(name, Qt::CaseInsensitive) == 0)
            return line.sliced(colon + 1).trimmed();
    }
    return {};
}

bool CResponseHead::HasConflictingLengths() const {
    QByteArray first;
    for (const QByteArray& line : m_block.split('\n')) {
        const qsizetype colon = line.indexOf(':');
        if (colon < 0 || QByteArrayView(line).first(colon).trimmed().compare(
                             "Content-Length", Qt::CaseInsensitive) != 0)
            continue;
        for (const QByteArray& value : line.sliced(colon + 1).split(',')) {
            const QByteArray number = value.trimmed();
            if (first.isEmpty())
                first = number;
            else if (number != first)
                return true;
        }
    }
    return false;
}

int CResponseHead::StatusOf(const QByteArray& block) {
    // "HTTP/1.1 404 Not Found"
    const qsizetype space = block.indexOf(' ');
    if (!block.startsWith("HTTP/") || space < 0)
        return 0;
    int status = 0;
    for (qsizetype i = space + 1; i < block.size() && i < space + 4; ++i) {
        if (block[i] < '0' || block[i] > '9')
            return 0;
        status = status * 10 + (block[i] - '0');
    }
    return status;
}

qint64 ContentLengthOf(const QString& headers) {
    QString rest = headers;
    const qsizetype at = rest.indexOf(u"Content-Length:", 0, Qt::CaseInsensitive);
    if (at < 0)
        return -1;
    rest.remove(0, at + 15);
    qsizetype i = 0;
    while (i < rest.size() && rest[i].isSpace())
        ++i;
    constexpr qint64 kCeiling = std::numeric_limits<qint64>::max() / 10 - 10;
    qint64 value = 0;
    for (; i < rest.size() && rest[i] >= u'0' && rest[i] <= u'9'; ++i) {
        if (value < kCeiling)
            value = value * 10 + (rest[i].unicode() - u'0');
    }
    return value;
}
