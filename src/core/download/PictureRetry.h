// Whether a picture whose request failed is worth another try, and after how
// long: a failure that may pass (a 5xx or 429, a reset or refused connection,
// a time-out, a body cut short, a trickle) is tried again, up to
// kPictureTries times in all, after 1 s and then 3 s, or after the server's
// Retry-After when it asks for longer (up to kLongestRetryAfterSec).
#pragma once

#include "download/TransferLimits.h"
#include "net/URLSource2.h"

#include <QByteArray>
#include <QDateTime>

#include <chrono>
#include <optional>

inline constexpr int kPictureTries = 3;
inline constexpr qint64 kLongestRetryAfterSec = 60;

// The pause before the next try of an address that has been tried triesDone
// times, the last try ending as source says; none when no further try is due:
// the failure will not pass, the tries are spent, or the server asks for a
// longer wait than we keep a picture waiting.
std::optional<std::chrono::milliseconds> PictureRetryPause(const CURLSource2& source, int triesDone,
                                                           const ST_TRANSFERLIMITS& limits);

// The seconds a Retry-After value asks for, given as seconds or as an HTTP
// date; none when it is neither.
std::optional<qint64> RetryAfterSeconds(const QByteArray& value, const QDateTime& now);
