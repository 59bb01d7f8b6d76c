// Bounds on what one page answer may cost: a page (legacy media page or web API
// answer) is held in memory whole, so a server that never ends a page, or a
// gzip bomb, must not be able to take more than this.
#pragma once

#include <QtGlobal>

// Largest page body, before and after gzip decoding; a larger one fails the
// listing of its album.
constexpr qint64 kMaxPageBytes = qint64{32} * 1024 * 1024;
