#include "GzipCompress.h"

#include <zlib.h>

namespace {

constexpr int kGzipWindowBits = 15 + 16; // 32 KB window, gzip wrapper
constexpr int kMemoryLevel = 8;
// Pages are compressed for every request, as web servers do on the fly; they
// pick speed over size there (nginx's default level is 1).
constexpr int kLevel = Z_BEST_SPEED;

} // namespace

QByteArray GzipCompress(const QByteArray& data) {
    z_stream stream{};
    if (deflateInit2(&stream, kLevel, Z_DEFLATED, kGzipWindowBits, kMemoryLevel,
                     Z_DEFAULT_STRATEGY) != Z_OK) {
        return {};
    }
    QByteArray compressed(
        static_cast<qsizetype>(deflateBound(&stream, static_cast<uLong>(data.size()))),
        Qt::Uninitialized);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(compressed.data());
    stream.avail_out = static_cast<uInt>(compressed.size());
    const int result = deflate(&stream, Z_FINISH);
    const auto written = static_cast<qsizetype>(stream.total_out);
    deflateEnd(&stream);
    if (result != Z_STREAM_END) {
        return {};
    }
    compressed.truncate(written);
    return compressed;
}
