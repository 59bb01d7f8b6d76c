// What the loopback test server answers to one request: status, headers and a
// body, plus the misbehaviour a case needs (chunks, delays, stalls, early
// close). Built fluently, e.g.
//   HttpReply::Text("<p>hi</p>").WithHeader("Set-Cookie", "sid=1").Chunked({7, 3})
#pragma once

#include <QByteArray>
#include <QList>

#include <functional>
#include <utility>

namespace testsupport {

struct HttpReply {
    static constexpr int kForever = -1; // a stall that lasts until the server stops

    int status = 200;
    QByteArray reason; // empty: the usual phrase for the status
    QList<std::pair<QByteArray, QByteArray>> headers;
    QByteArray body;
    // When generatedSize >= 0 the body is that many bytes made on the fly by
    // generator (PatternBytes when unset), never held whole in memory.
    qint64 generatedSize = -1;
    std::function<void(qint64 offset, char* out, qsizetype count)> generator;
    bool chunked = false;
    QList<qsizetype> chunkSizes;   // used in turn; empty: chunks of up to 16 KiB
    bool sendContentLength = true; // not sent when chunked or set in headers
    int headDelayMs = 0;           // wait before the status line (kForever possible)
    qint64 stallAtBodyByte = -1;   // after sending this many body bytes, wait ...
    int stallMs = 0;               // ... this long (kForever possible)
    qint64 closeAtBodyByte = -1;   // close the connection after this many body bytes
    int dripIntervalMs = 0;        // chunked: wait this long before every chunk but the first

    static HttpReply Text(const QByteArray& body, int status = 200,
                          const QByteArray& contentType = "text/html; charset=utf-8");
    static HttpReply Redirect(const QByteArray& location, int status = 302);
    static HttpReply Generated(qint64 size);

    HttpReply& WithHeader(const QByteArray& name, const QByteArray& value);
    HttpReply& WithStatus(int code);
    HttpReply& Gzipped(); // compresses the body and says so in Content-Encoding
    HttpReply& Chunked(const QList<qsizetype>& sizes = {});
    HttpReply& WithoutContentLength();
    HttpReply& DelayHead(int ms);
    HttpReply& StallAt(qint64 bodyByte, int ms);
    HttpReply& CloseAt(qint64 bodyByte);
    // A trickle: chunks of `bytes`, one every intervalMs.
    HttpReply& Drip(qsizetype bytes, int intervalMs);

    qint64 BodySize() const { return generatedSize >= 0 ? generatedSize : body.size(); }
    void BodyBytes(qint64 offset, char* out, qsizetype count) const;
};

// The default generated body: byte i is 'a' + i % 26.
void PatternBytes(qint64 offset, char* out, qsizetype count);
// The first size bytes of that pattern: what HttpReply::Generated(size) sends.
QByteArray PatternOf(qsizetype size);

enum class Deflate { Gzip, Zlib, Raw };
QByteArray Compress(const QByteArray& bytes, Deflate wrapper = Deflate::Gzip);

} // namespace testsupport
