// UnescapeUnicode and UnescapeHtml against small references written on the
// standard library. Input: UTF-8 text, or UTF-16LE after a leading 0xFF byte.
#include "FuzzCheck.h"

#include "util/StringCtrl.h"

#include <array>
#include <string>
#include <utility>

namespace {

using Text = std::u16string;

// The length is passed explicitly, so a zero unit inside the text does not end the copy early.
Text ToText(const QString& text) {
    return Text(reinterpret_cast<const char16_t*>(text.constData()),
                static_cast<std::size_t>(text.size()));
}

// Returns -1 for anything but a hex digit, which is what ends the digit loop in
// ReferenceUnescapeUnicode.
int HexValue(char16_t c) {
    if (c >= u'0' && c <= u'9') {
        return c - u'0';
    }
    if (c >= u'a' && c <= u'f') {
        return c - u'a' + 10;
    }
    if (c >= u'A' && c <= u'F') {
        return c - u'A' + 10;
    }
    return -1;
}

// Each marker is dropped; a piece of at least four units after it starts with
// one unit read from up to four leading hex digits (none reads as zero).
Text ReferenceUnescapeUnicode(const Text& text) {
    const Text marker = u"\\u";
    std::size_t at = text.find(marker);
    if (at == Text::npos) {
        return text;
    }
    Text out = text.substr(0, at);
    while (at != Text::npos) {
        const std::size_t start = at + marker.size();
        const std::size_t next = text.find(marker, start);
        const Text piece = text.substr(start, next == Text::npos ? Text::npos : next - start);
        if (piece.size() < 4) {
            out += piece;
        } else {
            char16_t unit = 0;
            // The size test above keeps piece[i] in range. All four units are consumed even if the
            // digits stop early: "4xyz" yields the single unit 4 and drops "xyz".
            for (std::size_t i = 0; i < 4 && HexValue(piece[i]) >= 0; ++i) {
                unit = static_cast<char16_t>(unit * 16 + HexValue(piece[i]));
            }
            out += unit;
            out += piece.substr(4);
        }
        at = next;
    }
    return out;
}

// The search resumes behind the inserted text, so one pass never rescans its own output. An empty
// from would match everywhere and must not be passed.
void ReplaceAll(Text& text, const Text& from, const Text& to) {
    for (std::size_t at = text.find(from); at != Text::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

Text ReferenceUnescapeHtml(Text text) {
    static const std::array<std::pair<Text, Text>, 7> Entities{{
        {u"&quot;", u"\""},
        {u"&amp;", u"&"},
        {u"&lt;", u"<"},
        {u"&gt;", u">"},
        {u"&nbsp;", u" "},
        {u"&hellip;", u"\u2026"},
        {u"&#39;", u"'"},
    }};
    // The order of the table is part of the result. "&amp;lt;" becomes "&lt;" in the second pass
    // and "<" in the third, whereas "&amp;quot;" stays "&quot;" because the quote pass is already
    // over.
    for (const auto& [entity, replacement] : Entities) {
        ReplaceAll(text, entity, replacement);
    }
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // 0xFF cannot occur in valid UTF-8, so using it as the marker takes no well-formed UTF-8 text
    // away from the other branch.
    const QString text = size > 0 && data[0] == 0xFF ? FuzzUtf16(data + 1, size - 1)
                                                     : QString::fromUtf8(FuzzBytes(data, size));

    const QString unicode = UnescapeUnicode(text);
    FUZZ_CHECK(unicode.size() <= text.size());
    FUZZ_CHECK(ToText(unicode) == ReferenceUnescapeUnicode(ToText(text)));

    QString html = text;
    UnescapeHtml(html);
    FUZZ_CHECK(html.size() <= text.size());
    FUZZ_CHECK(ToText(html) == ReferenceUnescapeHtml(ToText(text)));
    return 0;
}
