#include "net/StreamInflate.h"

#include <zlib.h>

#include <algorithm>
#include <climits>

namespace {
constexpr int kWindowBitsAutoHeader = 15 + 32; // largest window, gzip or zlib header
constexpr qsizetype kBlockSize = 64 * 1024;
} // namespace

struct CStreamInflater::Stream {
    z_stream zlib{};
    bool ready = false;
};

CStreamInflater::CStreamInflater() : m_stream(std::make_unique<Stream>()) {
    m_stream->ready = inflateInit2(&m_stream->zlib, kWindowBitsAutoHeader) == Z_OK;
}

CStreamInflater::~CStreamInflater() {
    if (m_stream->ready)
        inflateEnd(&m_stream->zlib);
}

bool CStreamInflater::Feed(const char* data, qsizetype size, const Sink& sink) {
    if (!m_stream->ready)
        return false;
    if (m_ended)
        return size == 0; // bytes after the end are not part of the body
    z_stream& zlib = m_stream->zlib;
    char block[kBlockSize];
    const auto* next = reinterpret_cast<const Bytef*>(data);
    qsizetype remaining = size;
    for (;;) {
        if (zlib.avail_in == 0 && remaining > 0) {
            const auto piece = static_cast<uInt>(std::min<qsizetype>(remaining, UINT_MAX));
            zlib.next_in = const_cast<Bytef*>(next);
            zlib.avail_in = piece;
            next += piece;
            remaining -= piece;
        }
        zlib.next_out = reinterpret_cast<Bytef*>(block);
        zlib.avail_out = static_cast<uInt>(kBlockSize);
        const int status = inflate(&zlib, Z_NO_FLUSH);
        const qsizetype produced = kBlockSize - static_cast<qsizetype>(zlib.avail_out);
        if (produced > 0 && !sink(block, produced))
            return false;
        if (status == Z_STREAM_END) {
            m_ended = true;
            return zlib.avail_in == 0 && remaining == 0;
        }
        if (status != Z_OK && status != Z_BUF_ERROR)
            return false;
        // A full block may leave output pending inside zlib.
        if (zlib.avail_in == 0 && remaining == 0 && zlib.avail_out != 0)
            break;
        if (status == Z_BUF_ERROR && produced == 0)
            break; // no progress possible until more input arrives
    }
    return true;
}
