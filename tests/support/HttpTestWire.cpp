/*
 * Reads requests from a socket and writes scripted replies to it, using blocking calls.
 * ReadRequest separates the head from the stream, then takes the body by chunks or by length.
 * WriteReply sends the head and passes body ranges to one CBodySender, which carries out stalls
 * and early closes by byte position. A failure or a scripted close travels up as false; true from
 * WriteReply means that the connection may carry another request.
 */
#include "HttpTestWire.h"

#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <vector>

namespace testsupport::wire {
namespace {
constexpr qsizetype kMaxHead = 1 << 20;
constexpr qsizetype kDefaultChunk = 16 * 1024;
constexpr qsizetype kSendPiece = 64 * 1024;

bool SendAll(int fd, const char* data, qsizetype size) {
    while (size > 0) {
        // MSG_NOSIGNAL turns a write to a client that has hung up into an error; otherwise SIGPIPE
        // could end the whole test process. The call may take just part of the data, hence the
        // loop.
        const ssize_t sent = ::send(fd, data, size_t(size), MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR)
            continue;
        if (sent <= 0)
            return false;
        data += sent;
        size -= sent;
    }
    return true;
}

bool SendAll(int fd, const QByteArray& bytes) {
    return SendAll(fd, bytes.constData(), bytes.size());
}

// Buffered reading of the request.
class CReader {
public:
    explicit CReader(int fd) : m_fd(fd) {}

    bool Fill() {
        char piece[8192];
        for (;;) {
            const ssize_t got = ::recv(m_fd, piece, sizeof piece, 0);
            if (got < 0 && errno == EINTR)
                continue;
            // Zero means that the peer closed its side, so a request cut off half-way fails like a
            // read error.
            if (got <= 0)
                return false;
            m_buffer.append(piece, got);
            return true;
        }
    }
    // Everything up to the first CR LF CR LF (excluded).
    bool ReadHead(QByteArray& head) {
        qsizetype end;
        while ((end = m_buffer.indexOf("\r\n\r\n")) < 0) {
            // The limit is tested before each read, so the buffer can pass it by at most one piece
            // of 8192 bytes.
            if (m_buffer.size() > kMaxHead || !Fill())
                return false;
        }
        head = m_buffer.left(end);
        // Bytes after the blank line stay buffered, because one read may bring the head together
        // with the start of the body.
        m_buffer.remove(0, end + 4);
        return true;
    }
    bool ReadLine(QByteArray& line) {
        qsizetype end;
        while ((end = m_buffer.indexOf("\r\n")) < 0) {
            if (!Fill())
                return false;
        }
        line = m_buffer.left(end);
        m_buffer.remove(0, end + 2);
        return true;
    }
    bool ReadExact(qsizetype count, QByteArray& out) {
        while (m_buffer.size() < count) {
            if (!Fill())
                return false;
        }
        // Appends instead of assigning, so successive chunks build up one body: "abc" and then
        // "de" give "abcde".
        out.append(m_buffer.left(count));
        m_buffer.remove(0, count);
        return true;
    }

private:
    int m_fd;
    QByteArray m_buffer;
};

bool ReadChunkedBody(CReader& reader, QByteArray& body) {
    for (;;) {
        QByteArray line;
        if (!reader.ReadLine(line))
            return false;
        bool ok = false;
        // The size is hexadecimal and may be followed by extensions after ';': "1a;x=1" gives 26.
        const qsizetype size = line.split(';').first().trimmed().toLongLong(&ok, 16);
        if (!ok)
            return false;
        if (size == 0) {
            do { // trailers up to the blank line
                if (!reader.ReadLine(line))
                    return false;
            } while (!line.isEmpty());
            return true;
        }
        // The extra ReadLine takes the CR LF that closes the chunk's data, leaving the next size
        // line at the front.
        if (!reader.ReadExact(size, body) || !reader.ReadLine(line))
            return false;
    }
}

QByteArray ReasonFor(int status) {
    switch (status) {
    case 200:
        return "OK";
    case 204:
        return "No Content";
    case 301:
        return "Moved Permanently";
    case 302:
        return "Found";
    case 303:
        return "See Other";
    case 307:
        return "Temporary Redirect";
    case 308:
        return "Permanent Redirect";
    case 400:
        return "Bad Request";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 500:
        return "Internal Server Error";
    case 503:
        return "Service Unavailable";
    default:
        return "Status";
    }
}

bool HasHeader(const HttpReply& reply, const QByteArray& name) {
    return std::any_of(reply.headers.cbegin(), reply.headers.cend(), [&](const auto& header) {
        return header.first.compare(name, Qt::CaseInsensitive) == 0;
    });
}

QByteArray Head(const HttpReply& reply, bool keepAlive) {
    QByteArray head = "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' +
                      (reply.reason.isEmpty() ? ReasonFor(reply.status) : reply.reason) + "\r\n";
    for (const auto& [name, value] : reply.headers)
        head += name + ": " + value + "\r\n";
    // A framing header set in the reply is sent as given and suppresses the automatic one, so a
    // test can announce a length that differs from the body.
    if (reply.chunked) {
        if (!HasHeader(reply, "Transfer-Encoding"))
            head += "Transfer-Encoding: chunked\r\n";
    } else if (reply.sendContentLength && !HasHeader(reply, "Content-Length")) {
        head += "Content-Length: " + QByteArray::number(reply.BodySize()) + "\r\n";
    }
    head += keepAlive ? "Connection: keep-alive\r\n\r\n" : "Connection: close\r\n\r\n";
    return head;
}

// Sends body bytes [from, from + count) and carries out the scripted stall
// and early close at their byte positions. False when the connection is to
// be closed now.
class CBodySender {
public:
    CBodySender(int fd, const HttpReply& reply, const StallFn& stall)
        : m_fd(fd), m_reply(reply), m_stall(stall) {}

    bool Send(qint64 from, qint64 count) {
        std::vector<char> piece;
        const qint64 end = from + count;
        // The end position is visited too, so a stall or close placed right after the last byte
        // still happens, even when count is 0.
        for (qint64 at = from; at <= end;) {
            if (at == m_reply.closeAtBodyByte)
                return false;
            // The end of one chunk is the start of the next, so the same position can come up
            // twice; m_stalled keeps the wait from being repeated. A close at the same byte was
            // tested first and wins.
            if (at == m_reply.stallAtBodyByte && !m_stalled) {
                m_stalled = true;
                if (!m_stall(m_reply.stallMs))
                    return false;
            }
            if (at == end)
                break;
            qint64 next = std::min(end, at + kSendPiece);
            // Pieces are cut at the next mark. With 100000 bytes and a stall at 70000 they run to
            // 65536, to 70000, then after the stall to 100000. Unset marks are -1 and so never lie
            // ahead.
            for (const qint64 mark : {m_reply.closeAtBodyByte, m_reply.stallAtBodyByte}) {
                if (mark > at && mark < next)
                    next = mark;
            }
            piece.resize(size_t(next - at));
            m_reply.BodyBytes(at, piece.data(), qsizetype(piece.size()));
            if (!SendAll(m_fd, piece.data(), qsizetype(piece.size())))
                return false;
            at = next;
        }
        return true;
    }

private:
    int m_fd;
    const HttpReply& m_reply;
    const StallFn& m_stall;
    bool m_stalled = false;
};
} // namespace

bool ReadRequest(int fd, HttpRequest& request) {
    CReader reader(fd);
    QByteArray head;
    if (!reader.ReadHead(head))
        return false;
    // Splitting at LF leaves a CR on the lines, which trimmed() removes.
    const QList<QByteArray> lines = head.split('\n');
    const QList<QByteArray> requestLine = lines.first().trimmed().split(' ');
    if (requestLine.size() < 3)
        return false;
    request.method = requestLine[0];
    request.target = requestLine[1];
    const qsizetype question = request.target.indexOf('?');
    request.path = question < 0 ? request.target : request.target.left(question);
    request.query = question < 0 ? QByteArray() : request.target.mid(question + 1);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        const qsizetype colon = line.indexOf(':');
        if (colon > 0)
            request.headers.emplace_back(line.left(colon).trimmed(), line.mid(colon + 1).trimmed());
    }
    // Such a client may hold its body back until it gets this interim answer, so it has to go out
    // before the body is read.
    if (request.Header("Expect").compare("100-continue", Qt::CaseInsensitive) == 0 &&
        !SendAll(fd, "HTTP/1.1 100 Continue\r\n\r\n"))
        return false;
    if (request.Header("Transfer-Encoding").toLower().contains("chunked"))
        return ReadChunkedBody(reader, request.body);
    const qsizetype length = request.Header("Content-Length").toLongLong();
    // A missing or unreadable length converts to 0 and counts as a request without a body.
    return length <= 0 || reader.ReadExact(length, request.body);
}

bool WriteReply(int fd, const HttpRequest& request, const HttpReply& reply, const StallFn& stall,
                bool keepAlive) {
    // Without a length or chunks the client can tell the end of the body only by the close, so
    // keep-alive is dropped. This happens before the head is built, so its Connection header
    // agrees.
    keepAlive =
        keepAlive && (reply.chunked || reply.sendContentLength) && reply.closeAtBodyByte < 0;
    // Compared with 0 rather than tested for being positive, because kForever is -1.
    if (reply.headDelayMs != 0 && !stall(reply.headDelayMs))
        return false;
    if (!SendAll(fd, Head(reply, keepAlive)))
        return false;
    if (request.method == "HEAD")
        return keepAlive;
    CBodySender sender(fd, reply, stall);
    const qint64 size = reply.BodySize();
    if (!reply.chunked)
        return sender.Send(0, size) && keepAlive;
    qint64 at = 0;
    for (qsizetype turn = 0; at < size; ++turn) {
        const qsizetype wanted = reply.chunkSizes.isEmpty()
                                     ? kDefaultChunk
                                     : reply.chunkSizes[turn % reply.chunkSizes.size()];
        // Sizes {7, 3} on a 12-byte body give chunks of 7, 3 and 2. A size below 1 is raised to 1,
        // since an empty chunk would end the body early and the loop would not advance.
        const qint64 count = std::min<qint64>(std::max<qsizetype>(wanted, 1), size - at);
        if (turn > 0 && reply.dripIntervalMs > 0 && !stall(reply.dripIntervalMs))
            return false;
        if (!SendAll(fd, QByteArray::number(count, 16) + "\r\n") || !sender.Send(at, count) ||
            !SendAll(fd, "\r\n"))
            return false;
        at += count;
    }
    if (!sender.Send(size, 0)) // a stall or close scripted at the very end
        return false;
    return SendAll(fd, "0\r\n\r\n") && keepAlive;
}

} // namespace testsupport::wire
