// GzipInflate over any body: what was in the output before stays, and no
// stream, however it claims to expand, yields more than the cap.
#include "FuzzCheck.h"

#include "net/GzipInflate.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const QByteArray Before("kept\0prefix", 11);
    QByteArray out = Before;
    GzipInflate(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size), out);
    FUZZ_CHECK(out.startsWith(Before));
    FUZZ_CHECK(out.size() - Before.size() <= kInflateOutputCap);
    return 0;
}
