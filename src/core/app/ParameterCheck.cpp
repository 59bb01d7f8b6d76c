/*
 * Reads the four typed download settings as 16-bit numbers and accepts them only with 1 to 15
 * threads and a timeout of at least 10.
 */
#include "app/ParameterCheck.h"

std::uint16_t ReadParameterNumber(const QString& text) {
    // Like the dialog's integer reading: optional sign, then digits up to the first
    // other character; anything else reads as 0.
    const QString trimmed = text.trimmed();
    qsizetype i = 0;
    bool negative = false;
    if (i < trimmed.size() && (trimmed[i] == QLatin1Char('-') || trimmed[i] == QLatin1Char('+'))) {
        negative = trimmed[i] == QLatin1Char('-');
        ++i;
    }
    std::uint32_t value = 0;
    // isDigit() also accepts digits of other scripts, hence the ASCII limit; "12a5" reads as 12.
    for (; i < trimmed.size() && trimmed[i].isDigit() && trimmed[i].unicode() < 128; ++i)
        value = value * 10u + static_cast<std::uint32_t>(trimmed[i].unicode() - u'0');
    // Unsigned arithmetic wraps and the cast keeps the low 16 bits: "-1" becomes 65535.
    return static_cast<std::uint16_t>(negative ? 0u - value : value);
}

std::optional<DownSettings> CheckDownSettings(const QString& threads, const QString& timeout,
                                              const QString& minKB, const QString& maxKB) {
    DownSettings down{};
    down.threads = ReadParameterNumber(threads);
    down.timeoutSec = ReadParameterNumber(timeout);
    down.minSizeKB = ReadParameterNumber(minKB);
    down.maxSizeKB = ReadParameterNumber(maxKB);
    // An empty thread field reads as 0 and is refused here.
    if (down.threads < 1 || down.threads > 15 || down.timeoutSec < 10)
        return std::nullopt;
    return down;
}
