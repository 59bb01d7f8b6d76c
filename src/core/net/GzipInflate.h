// Inflating gzip- or zlib-wrapped HTTP bodies.
#pragma once

#include "net/PageLimits.h"

#include <QByteArray>

// A page never legitimately inflates beyond the page cap; a stream that would
// is treated like a damaged one (output stops there), so a hostile body cannot
// exhaust memory.
inline constexpr qsizetype kInflateOutputCap = qsizetype(kMaxPageBytes);

// Inflates the block (gzip or zlib header detected automatically) and appends
// the result to out. True when the stream ended properly; on a damaged or
// truncated stream, or one reaching kInflateOutputCap, the output produced up
// to then stays appended and the result is false.
bool GzipInflate(const char* data, qsizetype size, QByteArray& out);

// Whether the block inflates to more than limit bytes; nothing is kept, so
// asking costs no memory.
bool GzipInflatesBeyond(const char* data, qsizetype size, qint64 limit);
