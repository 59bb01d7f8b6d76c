// Marker operations, unescaping and small text utilities.
#include "StringCtrl.h"

#include <ctime>
#include <utility>

QString GetMidString(QString& source, const QString& begin, const QString& end, unsigned flags) {
    QString rest = source;
    const qsizetype beginPos = rest.indexOf(begin);
    if (beginPos < 0) {
        return {};
    }
    rest.remove(0, beginPos + begin.size());
    QString result;
    if (flags & MID_TAKE_REST) {
        result = rest;
    }
    const qsizetype endPos = rest.indexOf(end);
    if (endPos >= 0) {
        result = rest.left(endPos);
    }
    if (flags & MID_ADVANCE) {
        source = std::move(rest);
    }
    return result;
}

qsizetype CutBefore(QString& text, const QString& marker, bool includeMarker) {
    const qsizetype pos = text.indexOf(marker);
    if (pos < 0) {
        return -1;
    }
    text.remove(0, includeMarker ? pos + marker.size() : pos);
    return pos;
}

qsizetype KeepBefore(const QString& marker, QString& text) {
    const qsizetype pos = text.indexOf(marker);
    if (pos < 0) {
        return -1;
    }
    text.truncate(pos);
    return pos;
}

int CountString(const QString& text, const QString& marker) {
    // An empty marker would match everywhere without moving on: it counts as absent.
    if (marker.isEmpty()) {
        return 0;
    }
    int count = 0;
    for (qsizetype pos = text.indexOf(marker); pos >= 0;
         pos = text.indexOf(marker, pos + marker.size())) {
        ++count;
    }
    return count;
}

void SplitCount(const QString& text, const QString& marker, int n, QStringList& pieces) {
    pieces.clear();
    if (n < 0) {
        return;
    }
    pieces.reserve(qsizetype(n) + 1);
    qsizetype start = 0;
    // n pieces end at a marker; the last piece is the rest, further markers
    // included. Pieces past the last occurrence (and every piece after the
    // first one for an empty marker) are empty.
    for (qint64 i = 0; i < n; ++i) {
        const qsizetype found = marker.isEmpty() ? -1 : text.indexOf(marker, start);
        if (found < 0) {
            pieces.append(text.mid(start));
            start = text.size();
            continue;
        }
        pieces.append(text.mid(start, found - start));
        start = found + marker.size();
    }
    pieces.append(text.mid(start));
}

int SplitString(QStringList& pieces, const QString& text, const QString& marker) {
    pieces.clear();
    const int count = CountString(text, marker);
    if (count > 0) {
        SplitCount(text, marker, count, pieces);
    }
    return count;
}

namespace {

int HexDigitValue(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9') {
        return u - u'0';
    }
    if (u >= u'a' && u <= u'f') {
        return u - u'a' + 10;
    }
    if (u >= u'A' && u <= u'F') {
        return u - u'A' + 10;
    }
    return -1;
}

// Reads up to four hex digits, stopping at the first non-digit; no digit gives 0.
char16_t ReadEscapedUnit(QStringView digits) {
    char16_t value = 0;
    for (const QChar c : digits) {
        const int digit = HexDigitValue(c);
        if (digit < 0) {
            break;
        }
        value = static_cast<char16_t>(value * 16 + digit);
    }
    return value;
}

} // namespace

QString UnescapeUnicode(const QString& text) {
    QStringList pieces;
    if (SplitString(pieces, text, QStringLiteral("\\u")) == 0) {
        return text;
    }
    QString result = pieces.first();
    for (qsizetype i = 1; i < pieces.size(); ++i) {
        const QString& piece = pieces[i];
        if (piece.size() < 4) {
            result += piece;
            continue;
        }
        result += QChar(ReadEscapedUnit(QStringView(piece).left(4)));
        result += QStringView(piece).mid(4);
    }
    return result;
}

namespace {
// Replaces every occurrence of entity, left to right, as QString::replace
// does; every entity begins with '&', so only those places are compared.
// Pages of a few hundred KB pass through here seven times: a search for one
// character is much cheaper there than a general substring search.
void ReplaceEntity(QString& text, QLatin1StringView entity, QStringView replacement) {
    qsizetype at = text.indexOf(u'&');
    if (at < 0) {
        return;
    }
    QString result;
    qsizetype copied = 0;
    while (at >= 0) {
        if (QStringView(text).sliced(at).startsWith(entity)) {
            if (result.isNull()) {
                result.reserve(text.size());
            }
            result.append(QStringView(text).sliced(copied, at - copied));
            result.append(replacement);
            copied = at + entity.size();
            at = text.indexOf(u'&', copied);
        } else {
            at = text.indexOf(u'&', at + 1);
        }
    }
    if (copied > 0) {
        result.append(QStringView(text).sliced(copied));
        text = std::move(result);
    }
}
} // namespace

void UnescapeHtml(QString& text) {
    // In this order: "&amp;lt;" ends as "<", "&amp;quot;" as "&quot;".
    ReplaceEntity(text, QLatin1StringView("&quot;"), u"\"");
    ReplaceEntity(text, QLatin1StringView("&amp;"), u"&");
    ReplaceEntity(text, QLatin1StringView("&lt;"), u"<");
    ReplaceEntity(text, QLatin1StringView("&gt;"), u">");
    ReplaceEntity(text, QLatin1StringView("&nbsp;"), u" ");
    ReplaceEntity(text, QLatin1StringView("&hellip;"), u"\u2026");
    ReplaceEntity(text, QLatin1StringView("&#39;"), u"'");
}

QString BinHexConvert(const QString& text, bool toHex, QString& output) {
    output.clear();
    const QString input = text.toUpper();
    if (toHex) {
        for (qsizetype start = 0; start < input.size(); start += 4) {
            int value = 0;
            for (const QChar c : QStringView(input).mid(start, 4)) {
                if (c != u'0' && c != u'1') {
                    break;
                }
                value = value * 2 + (c == u'1' ? 1 : 0);
            }
            output += QString::number(value, 16);
        }
        output = output.toUpper();
    } else {
        for (const QChar c : input) {
            const int digit = HexDigitValue(c);
            output += QString::number(digit < 0 ? 0 : digit, 2).rightJustified(4, u'0');
        }
    }
    return output;
}

void ReplaceList(QString& text, const QString& oldList, const QString& newList) {
    const QString separator = QStringLiteral("|");
    const int oldCount = CountString(oldList, separator);
    if (oldCount != CountString(newList, separator)) {
        text.replace(oldList, newList);
        return;
    }
    QStringList oldPieces;
    QStringList newPieces;
    SplitCount(oldList, separator, oldCount, oldPieces);
    SplitCount(newList, separator, oldCount, newPieces);
    for (qsizetype i = 0; i < oldPieces.size(); ++i) {
        if (!oldPieces[i].isEmpty()) {
            text.replace(oldPieces[i], newPieces[i]);
        }
    }
}

QString RandomText() {
    // The classic C run-time generator, seeded with the time in seconds. Its
    // state is local, so concurrent callers never disturb each other; two calls
    // within one second give the same text.
    auto state = static_cast<quint32>(std::time(nullptr));
    state = state * 214013u + 2531011u;
    const int r = static_cast<int>((state >> 16) & 0x7FFFu);
    return QString::asprintf("%0.16f\n", r / 32767.0);
}
