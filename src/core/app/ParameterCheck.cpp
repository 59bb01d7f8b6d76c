/*
 * Turns typed text into bounded whole numbers, or into a refusal that can be shown to the user.
 * Both checks pass their text through ReadInRange, which only says yes or no; they add the trimmed
 * text and the range when it returns nothing. ParameterRefusalText then words that refusal, so it
 * has something to say only after a check came back empty.
 */
#include "app/ParameterCheck.h"

#include <QCoreApplication>

#include <array>
#include <limits>

namespace {

struct ST_PARAMETERRANGE {
    DownParameter parameter;
    std::uint32_t minimum;
    std::uint32_t maximum;
};

constexpr std::uint32_t kFieldMax = std::numeric_limits<std::uint16_t>::max();

// A whole decimal number (an optional "+", then digits) within the range.
std::optional<std::uint32_t> ReadInRange(const QString& text, std::uint32_t minimum,
                                         std::uint32_t maximum) {
    // Outer blanks and one plus sign are accepted, so " +12 " reads as 12, while "++12" and "+ 12"
    // fail the digit test below.
    QStringView digits = QStringView(text).trimmed();
    if (digits.startsWith(u'+'))
        digits = digits.mid(1);
    if (digits.isEmpty())
        return std::nullopt;
    // Tested by hand so that a minus sign, an inner blank or a full-width digit is refused here,
    // whatever the conversion would accept.
    for (const QChar c : digits) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
    }
    bool ok = false;
    // Parsed in 64 bits, so that 4294967297 is compared as itself and refused instead of wrapping
    // to 1; a number too long even for that clears ok.
    const qulonglong value = digits.toULongLong(&ok);
    if (!ok || value < minimum || value > maximum)
        return std::nullopt;
    return static_cast<std::uint32_t>(value);
}

} // namespace

std::optional<DownSettings> CheckDownSettings(const QString& threads, const QString& timeout,
                                              const QString& minKB, const QString& maxKB,
                                              ST_PARAMETERREFUSAL& refusal) {
    DownSettings down{};
    const std::array<std::pair<ST_PARAMETERRANGE, std::pair<const QString*, std::uint16_t*>>, 4>
        fields{{
            {{DownParameter::Threads, 1, 15}, {&threads, &down.threads}},
            {{DownParameter::Timeout, 10, kFieldMax}, {&timeout, &down.timeoutSec}},
            {{DownParameter::MinKB, 0, kFieldMax}, {&minKB, &down.minSizeKB}},
            {{DownParameter::MaxKB, 0, kFieldMax}, {&maxKB, &down.maxSizeKB}},
        }};
    // The table order decides which refusal is reported: threads "20" with time-out "5" names
    // threads alone. The fields already filled in are dropped with the local.
    for (const auto& [range, field] : fields) {
        const std::optional<std::uint32_t> value =
            ReadInRange(*field.first, range.minimum, range.maximum);
        if (!value) {
            refusal = {range.parameter, field.first->trimmed(), range.minimum, range.maximum};
            return std::nullopt;
        }
        *field.second = static_cast<std::uint16_t>(*value); // the ranges lie within 16 bits
    }
    return down;
}

std::optional<std::uint32_t> CheckWholeNumber(const QString& text, std::uint32_t minimum,
                                              std::uint32_t maximum, ST_PARAMETERREFUSAL& refusal) {
    const std::optional<std::uint32_t> value = ReadInRange(text, minimum, maximum);
    // The parameter member keeps what it held, as this number need not be one of the four; the
    // caller names the field for the message.
    if (!value) {
        refusal.text = text.trimmed();
        refusal.minimum = minimum;
        refusal.maximum = maximum;
    }
    return value;
}

QString ParameterRefusalText(const ST_PARAMETERREFUSAL& refusal, const QString& field) {
    // The typed text goes in last, since a "%2" typed by the user would otherwise be taken for a
    // marker by the next arg call.
    return QCoreApplication::translate("ParameterCheck",
                                       "参数错误：%1 须是 %2~%3 之间的整数，不能是“%4”")
        .arg(field)
        .arg(refusal.minimum)
        .arg(refusal.maximum)
        .arg(refusal.text);
}
