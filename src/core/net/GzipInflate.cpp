/*
 * Runs zlib's inflate over a block in memory, one stack buffer of output at a time. One function
 * appends each pass to the caller's array up to a cap, the other only watches the running total
 * and discards the bytes. Both hold the zlib state in a small owner that releases it on every
 * return path.
 */
#include "net/GzipInflate.h"

#include <zlib.h>

#include <algorithm>
#include <climits>

namespace {
constexpr int kWindowBitsAutoHeader = 15 + 32; // largest window, gzip or zlib header
constexpr qsizetype kPassSize = 8192;

class CInflateStream {
public:
    CInflateStream() { m_ready = inflateInit2(&m_stream, kWindowBitsAutoHeader) == Z_OK; }
    ~CInflateStream() {
        if (m_ready)
            inflateEnd(&m_stream);
    }
    // A copy would share zlib's internal state, and both destructors would then release it.
    CInflateStream(const CInflateStream&) = delete;
    CInflateStream& operator=(const CInflateStream&) = delete;

    bool IsReady() const { return m_ready; }
    z_stream& Stream() { return m_stream; }

private:
    z_stream m_stream{};
    bool m_ready = false;
};
} // namespace

bool GzipInflate(const char* data, qsizetype size, QByteArray& out) {
    CInflateStream inflater;
    if (!inflater.IsReady())
        return false;
    z_stream& stream = inflater.Stream();
    const auto* next = reinterpret_cast<const Bytef*>(data);
    qsizetype remaining = size;
    const qsizetype start = out.size();
    char pass[kPassSize];
    int status = Z_OK;
    do {
        if (stream.avail_in == 0 && remaining > 0) {
            // avail_in is narrower than qsizetype on 64-bit platforms, so a huge block is fed in
            // pieces.
            const auto piece = static_cast<uInt>(std::min<qsizetype>(remaining, UINT_MAX));
            stream.next_in = const_cast<Bytef*>(next);
            stream.avail_in = piece;
            next += piece;
            remaining -= piece;
        }
        stream.next_out = reinterpret_cast<Bytef*>(pass);
        stream.avail_out = static_cast<uInt>(kPassSize);
        status = inflate(&stream, Z_NO_FLUSH);
        const qsizetype produced = kPassSize - static_cast<qsizetype>(stream.avail_out);
        // Counts only what this call appended. With 3000 bytes of room and 8192 produced, 3000 are
        // kept and the call fails; output exactly filling the cap can still succeed.
        const qsizetype room = kInflateOutputCap - (out.size() - start);
        out.append(pass, std::min(produced, room));
        if (produced > room)
            return false; // cap reached with more output pending
    } while (status == Z_OK);
    // Empty or truncated input ends the loop with Z_BUF_ERROR, hence false.
    return status == Z_STREAM_END;
}

bool GzipInflatesBeyond(const char* data, qsizetype size, qint64 limit) {
    CInflateStream inflater;
    if (!inflater.IsReady())
        return false;
    z_stream& stream = inflater.Stream();
    stream.next_in = const_cast<Bytef*>(reinterpret_cast<const Bytef*>(data));
    stream.avail_in = static_cast<uInt>(std::min<qsizetype>(size, UINT_MAX));
    char pass[kPassSize];
    int status = Z_OK;
    while (status == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef*>(pass);
        stream.avail_out = static_cast<uInt>(kPassSize);
        status = inflate(&stream, Z_NO_FLUSH);
        // Checked after each pass: for a limit of 10000, a full first pass gives 8192 and
        // continues, a full second gives 16384 and answers true.
        if (qint64(stream.total_out) > limit)
            return true;
    }
    return false;
}
