// The marker operations against a plain reference built on the standard
// library's search, plus the structural promises of the split operations.
//
// Input: one control byte, then "begin marker", "end marker" and the text,
// separated by zero units. Control bits 0-1: GetMidString flags; bit 2: the
// include flag of CutBefore; bits 3-6: n + 2 for SplitCount; bit 7: the rest
// is UTF-16LE instead of UTF-8.
#include "FuzzCheck.h"

#include "util/StringCtrl.h"

#include <QStringList>

#include <string>
#include <string_view>

namespace {

using Text = std::u16string_view;

Text View(const QString& text) {
    return Text(reinterpret_cast<const char16_t*>(text.constData()),
                static_cast<std::size_t>(text.size()));
}

qsizetype Find(const QString& text, const QString& marker, qsizetype from = 0) {
    const std::size_t pos = View(text).find(View(marker), static_cast<std::size_t>(from));
    return pos == Text::npos ? -1 : static_cast<qsizetype>(pos);
}

QString ReferenceMid(QString& source, const QString& begin, const QString& end, unsigned flags) {
    const qsizetype beginPos = Find(source, begin);
    if (beginPos < 0) {
        return {};
    }
    const QString rest = source.mid(beginPos + begin.size());
    const qsizetype endPos = Find(rest, end);
    QString result = endPos >= 0 ? rest.left(endPos) : (flags & MID_TAKE_REST) ? rest : QString();
    if (flags & MID_ADVANCE) {
        source = rest;
    }
    return result;
}

int ReferenceCount(const QString& text, const QString& marker) {
    if (marker.isEmpty()) {
        return 0;
    }
    int count = 0;
    for (qsizetype pos = Find(text, marker); pos >= 0;
         pos = Find(text, marker, pos + marker.size())) {
        ++count;
    }
    return count;
}

void CheckMid(const QString& text, const QString& begin, const QString& end, unsigned flags) {
    QString source = text;
    QString expectedSource = text;
    const QString result = GetMidString(source, begin, end, flags);
    FUZZ_CHECK(result == ReferenceMid(expectedSource, begin, end, flags));
    FUZZ_CHECK(source == expectedSource);
}

void CheckCuts(const QString& text, const QString& marker, bool includeMarker) {
    const qsizetype expected = Find(text, marker);

    QString cut = text;
    FUZZ_CHECK(CutBefore(cut, marker, includeMarker) == expected);
    if (expected < 0) {
        FUZZ_CHECK(cut == text);
    } else {
        FUZZ_CHECK(cut == text.mid(expected + (includeMarker ? marker.size() : 0)));
    }

    QString kept = text;
    FUZZ_CHECK(KeepBefore(marker, kept) == expected);
    FUZZ_CHECK(kept == (expected < 0 ? text : text.left(expected)));
}

void CheckSplits(const QString& text, const QString& marker, int n) {
    const int count = CountString(text, marker);
    FUZZ_CHECK(count == ReferenceCount(text, marker));

    QStringList pieces{QStringLiteral("stale")};
    SplitCount(text, marker, n, pieces);
    if (n < 0) {
        FUZZ_CHECK(pieces.isEmpty());
    } else {
        FUZZ_CHECK(pieces.size() == qsizetype(n) + 1);
        // Up to the number of occurrences, the pieces and markers rebuild the text.
        if (!marker.isEmpty() && n <= count) {
            FUZZ_CHECK(pieces.join(marker) == text);
        }
    }

    const int found = SplitString(pieces, text, marker);
    FUZZ_CHECK(found == count);
    if (count == 0) {
        FUZZ_CHECK(pieces.isEmpty());
        return;
    }
    FUZZ_CHECK(pieces.size() == qsizetype(count) + 1);
    FUZZ_CHECK(pieces.join(marker) == text);
    // Occurrences are taken from the left, so no piece can still hold one.
    for (const QString& piece : std::as_const(pieces)) {
        FUZZ_CHECK(Find(piece, marker) < 0);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) {
        return 0;
    }
    const std::uint8_t control = data[0];
    const QString input = (control & 0x80) ? FuzzUtf16(data + 1, size - 1)
                                           : QString::fromUtf8(FuzzBytes(data + 1, size - 1));
    const qsizetype first = input.indexOf(QChar(u'\0'));
    const qsizetype second = first < 0 ? -1 : input.indexOf(QChar(u'\0'), first + 1);
    if (second < 0) {
        return 0;
    }
    const QString begin = input.left(first);
    const QString end = input.mid(first + 1, second - first - 1);
    const QString text = input.mid(second + 1);

    CheckMid(text, begin, end, control & 0x03);
    CheckCuts(text, begin, (control & 0x04) != 0);
    CheckSplits(text, begin, ((control >> 3) & 0x0F) - 2);
    CheckSplits(text, end, ((control >> 3) & 0x0F) - 2);
    return 0;
}
