/*
 * Builds the HttpReply values that a handler returns and makes the bytes they carry. The static
 * makers start a reply; the other builder methods change it in place and return it, so calls chain
 * and a later one works on what earlier ones left. Delays, stalls and closes are just noted in
 * fields here and take effect when the reply is written. BodyBytes gives that writer one way to
 * fetch a range, whether the body is stored or generated.
 */
#include "HttpTestReply.h"

#include <zlib.h>

#include <cstring>

namespace testsupport {

void PatternBytes(qint64 offset, char* out, qsizetype count) {
    // The letter depends on the position in the whole body, so ranges fetched separately join up:
    // offset 24 with count 4 gives "yzab".
    for (qsizetype i = 0; i < count; ++i)
        out[i] = char('a' + (offset + i) % 26);
}

QByteArray PatternOf(qsizetype size) {
    QByteArray bytes(size, '\0');
    PatternBytes(0, bytes.data(), size);
    return bytes;
}

QByteArray Compress(const QByteArray& bytes, Deflate wrapper) {
    // zlib reads the wrapper from windowBits: 15 means a zlib header, 16 more means gzip, and a
    // negative value means raw deflate.
    const int windowBits = wrapper == Deflate::Gzip ? 15 + 16 : wrapper == Deflate::Zlib ? 15 : -15;
    z_stream stream{};
    if (deflateInit2(&stream, Z_BEST_SPEED, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return {};
    // With room for the worst case, one deflate call with Z_FINISH can end the stream, so no
    // output loop is needed.
    QByteArray out(qsizetype(deflateBound(&stream, uLong(bytes.size()))) + 64, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.constData()));
    stream.avail_in = uInt(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = uInt(out.size());
    const int status = deflate(&stream, Z_FINISH);
    out.truncate(qsizetype(stream.total_out));
    deflateEnd(&stream);
    return status == Z_STREAM_END ? out : QByteArray();
}

HttpReply HttpReply::Text(const QByteArray& body, int status, const QByteArray& contentType) {
    HttpReply reply;
    reply.status = status;
    reply.body = body;
    if (!contentType.isEmpty())
        reply.headers.emplace_back("Content-Type", contentType);
    return reply;
}

HttpReply HttpReply::Redirect(const QByteArray& location, int status) {
    HttpReply reply;
    reply.status = status;
    reply.headers.emplace_back("Location", location);
    return reply;
}

HttpReply HttpReply::Generated(qint64 size) {
    HttpReply reply;
    reply.generatedSize = size;
    reply.headers.emplace_back("Content-Type", "application/octet-stream");
    return reply;
}

HttpReply& HttpReply::WithHeader(const QByteArray& name, const QByteArray& value) {
    headers.emplace_back(name, value);
    return *this;
}

HttpReply& HttpReply::WithStatus(int code) {
    status = code;
    return *this;
}

HttpReply& HttpReply::Gzipped() {
    body = Compress(body, Deflate::Gzip);
    headers.emplace_back("Content-Encoding", "gzip");
    return *this;
}

HttpReply& HttpReply::Chunked(const QList<qsizetype>& sizes) {
    chunked = true;
    chunkSizes = sizes;
    return *this;
}

HttpReply& HttpReply::WithoutContentLength() {
    sendContentLength = false;
    return *this;
}

HttpReply& HttpReply::DelayHead(int ms) {
    headDelayMs = ms;
    return *this;
}

HttpReply& HttpReply::StallAt(qint64 bodyByte, int ms) {
    stallAtBodyByte = bodyByte;
    stallMs = ms;
    return *this;
}

HttpReply& HttpReply::CloseAt(qint64 bodyByte) {
    closeAtBodyByte = bodyByte;
    return *this;
}

HttpReply& HttpReply::Drip(qsizetype bytes, int intervalMs) {
    // The single size is reused for each chunk: Drip(4, 50) on a 10-byte body sends 4, 4 and 2
    // bytes with two waits of 50 ms.
    Chunked({bytes});
    dripIntervalMs = intervalMs;
    return *this;
}

void HttpReply::BodyBytes(qint64 offset, char* out, qsizetype count) const {
    if (generatedSize < 0)
        std::memcpy(out, body.constData() + offset, size_t(count));
    else if (generator)
        generator(offset, out, count);
    else
        PatternBytes(offset, out, count);
}

} // namespace testsupport
