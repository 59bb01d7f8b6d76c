/*
 * Checks the string helpers: cutting between markers, splitting and counting, undoing escapes,
 * converting between binary and hex digits, replacing by lists, and random text. Most tests run a
 * table of cases. Where a helper fills an output argument, the test puts old content in it first,
 * so a helper that only appends would fail.
 */
#include "util/StringCtrl.h"
#include "QtPrinters.h"

#include <gtest/gtest.h>

#include <random>

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace {

// Reads up to the first zero, so the tables can hold plain literals; a case with a zero inside its
// text would be cut short.
QString S(const char16_t* text) {
    return QString::fromUtf16(text);
}

TEST(GetMidString, CutsBetweenMarkersByFlags) {
    struct Case {
        const char16_t* source;
        const char16_t* begin;
        const char16_t* end;
        // MID_TAKE_REST accepts a missing end marker and returns all that follows the begin
        // marker. MID_ADVANCE shortens the source to what follows the begin marker. Without a
        // begin marker neither has an effect.
        unsigned flags;
        const char16_t* result;
        // After advancing, the source starts with the value itself and still holds the end marker:
        // the href case returns 1 and leaves 1"> and the rest.
        const char16_t* sourceAfter;
    };
    // An empty begin marker matches at the start of the text. An empty end marker matches right
    // after the begin marker, so the result is empty even with MID_TAKE_REST.
    const Case cases[] = {
        {u"xAyBz", u"A", u"B", 0, u"y", u"xAyBz"},
        {u"xAyz", u"A", u"B", 0, u"", u"xAyz"},
        {u"xAyz", u"A", u"B", MID_TAKE_REST, u"yz", u"xAyz"},
        {u"xAyz", u"A", u"B", MID_ADVANCE | MID_TAKE_REST, u"yz", u"yz"},
        {u"xyz", u"A", u"B", MID_ADVANCE | MID_TAKE_REST, u"", u"xyz"},
        {u"", u"A", u"B", MID_ADVANCE, u"", u""},
        {u"xAyB", u"", u"B", 0, u"xAy", u"xAyB"},
        {u"xAyB", u"A", u"", MID_TAKE_REST, u"", u"xAyB"},
        {u"<a href=\"1\">t</a>", u"href=\"", u"\"", MID_ADVANCE, u"1", u"1\">t</a>"},
        {u"BxAy", u"A", u"B", 0, u"", u"BxAy"}, // the end marker is looked for after the begin
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(S(c.source).toStdString() + " flags " + std::to_string(c.flags));
        QString source = S(c.source);
        EXPECT_EQ(GetMidString(source, S(c.begin), S(c.end), c.flags), S(c.result));
        EXPECT_EQ(source, S(c.sourceAfter));
    }
}

TEST(GetMidString, AdvancingWalksThroughRepeatedValues) {
    QString source = QStringLiteral("xAyBzAwB");
    EXPECT_EQ(GetMidString(source, u"A"_s, u"B"_s, MID_ADVANCE), u"y"_s);
    EXPECT_EQ(source, u"yBzAwB"_s);
    EXPECT_EQ(GetMidString(source, u"A"_s, u"B"_s, MID_ADVANCE), u"w"_s);
    // The source is now wB. It has no further begin marker, so the result is empty and the source
    // stays, which gives a loop over repeated values its end.
    EXPECT_EQ(GetMidString(source, u"A"_s, u"B"_s, MID_ADVANCE), QString());
    EXPECT_EQ(source, u"wB"_s);
}

TEST(CutAndKeep, RemoveAroundTheFirstMarker) {
    struct Case {
        const char16_t* text;
        const char16_t* marker;
        // Whether CutBefore removes the marker too. KeepBefore has no such choice and drops the
        // marker in both cases.
        bool include;
        // Position of the first marker, or -1 when there is none and the text stays as it is. Both
        // functions return the same number, though they take text and marker in opposite order.
        qsizetype cutResult;
        const char16_t* afterCut;
        const char16_t* afterKeep;
    };
    const Case cases[] = {
        {u"abXcdXe", u"X", false, 2, u"XcdXe", u"ab"},
        {u"abXcdXe", u"X", true, 2, u"cdXe", u"ab"},
        {u"XYab", u"XY", true, 0, u"ab", u""},
        {u"abc", u"X", true, -1, u"abc", u"abc"},
        {u"", u"X", false, -1, u"", u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(S(c.text).toStdString());
        QString cut = S(c.text);
        EXPECT_EQ(CutBefore(cut, S(c.marker), c.include), c.cutResult);
        EXPECT_EQ(cut, S(c.afterCut));
        QString kept = S(c.text);
        EXPECT_EQ(KeepBefore(S(c.marker), kept), c.cutResult);
        EXPECT_EQ(kept, S(c.afterKeep));
    }
}

// The number returned is that of the markers, so there is one piece more: A|B| gives 2 and three
// pieces, the last one empty. Without a marker the list is empty and does not hold the whole text.
// Matches don't overlap, so aaaaa split at aa leaves a single a.
TEST(SplitString, PiecesBetweenNonOverlappingMarkers) {
    struct Case {
        const char16_t* text;
        const char16_t* marker;
        int count;
        QStringList pieces;
    };
    const Case cases[] = {
        {u"A|B|", u"|", 2, {u"A"_s, u"B"_s, QString()}},
        {u"|A||B", u"|", 3, {QString(), u"A"_s, QString(), u"B"_s}},
        {u"a::b", u"::", 1, {u"a"_s, u"b"_s}},
        {u"aaaaa", u"aa", 2, {QString(), QString(), u"a"_s}},
        {u"abc", u"|", 0, {}},
        {u"", u"|", 0, {}},
        {u"abc", u"", 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(S(c.text).toStdString() + " / " + S(c.marker).toStdString());
        EXPECT_EQ(CountString(S(c.text), S(c.marker)), c.count);
        QStringList pieces{u"stale"_s};
        EXPECT_EQ(SplitString(pieces, S(c.text), S(c.marker)), c.count);
        EXPECT_EQ(pieces, c.pieces);
    }
}

// Unlike SplitString, the length of the list is set by n. Surplus markers stay in the last piece
// (b|c), missing pieces are filled with empty ones, and a negative n gives no pieces. An empty
// marker splits nothing.
TEST(SplitCount, GivesExactlyNPlusOnePieces) {
    struct Case {
        const char16_t* text;
        const char16_t* marker;
        int n;
        QStringList pieces;
    };
    const Case cases[] = {
        {u"a|b|c", u"|", 1, {u"a"_s, u"b|c"_s}},
        {u"a|b|c", u"|", 0, {u"a|b|c"_s}},
        {u"a|b", u"|", 3, {u"a"_s, u"b"_s, QString(), QString()}},
        {u"a|b", u"|", -1, {}},
        {u"ab", u"", 2, {u"ab"_s, QString(), QString()}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(S(c.text).toStdString() + " n " + std::to_string(c.n));
        QStringList pieces{u"stale"_s};
        SplitCount(S(c.text), S(c.marker), c.n, pieces);
        EXPECT_EQ(pieces, c.pieces);
    }
}

TEST(UnescapeUnicode, ReplacesFourDigitEscapesOnly) {
    const struct {
        const char16_t* escaped;
        const char16_t* plain;
    } cases[] = {
        {u"\\u4e2d\\u6587", u"中文"},
        {u"a\\u4E2Db", u"a中b"},
        {u"\\ud83d\\ude00!", u"😀!"},
        {u"x\\u12", u"x12"},
        {u"\\u12zzq", u"\u0012q"},
        {u"\\/\\\"\\n", u"\\/\\\"\\n"},
        {u"", u""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(S(c.escaped).toStdString());
        EXPECT_EQ(UnescapeUnicode(S(c.escaped)), S(c.plain));
    }
}

// &amp; is replaced before &lt;, so &amp;lt; goes on to become <. &quot; has had its turn by then,
// so &amp;quot; stops at &quot;. Upper-case names are not recognised.
TEST(UnescapeHtml, SevenEntitiesInFixedOrder) {
    const struct {
        const char16_t* escaped;
        const char16_t* plain;
    } cases[] = {
        {u"&quot;&amp;&lt;&gt;&nbsp;&hellip;&#39;", u"\"&<> …'"},
        {u"&amp;lt;b&amp;gt;", u"<b>"},
        {u"&amp;quot;", u"&quot;"},
        {u"&#34;&copy;&AMP;", u"&#34;&copy;&AMP;"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(S(c.escaped).toStdString());
        QString text = S(c.escaped);
        UnescapeHtml(text);
        EXPECT_EQ(text, S(c.plain));
    }
}

// The replacement walks only the '&' places; it must give what seven whole-text
// replacements in a row give, cascades and overlaps included.
TEST(UnescapeHtml, SameAsSevenReplacementsInARow) {
    const auto reference = [](QString text) {
        const char* entities[][2] = {{"&quot;", "\""}, {"&amp;", "&"},  {"&lt;", "<"},
                                     {"&gt;", ">"},    {"&nbsp;", " "}, {"&#39;", "'"}};
        // Stops before the last entry because &hellip; comes between &gt;, &nbsp; and &#39;. It is
        // handled apart, as U+2026 doesn't fit into a Latin-1 string.
        for (int i = 0; i < 5; ++i)
            text.replace(QLatin1StringView(entities[i][0]), QLatin1StringView(entities[i][1]));
        text.replace(QLatin1StringView("&hellip;"), QString(QChar(u'\u2026')));
        return text.replace(QLatin1StringView(entities[5][0]), QLatin1StringView(entities[5][1]));
    };
    // Pieces of entities, not whole ones, so that chance joins them into nested and broken forms:
    // "&", "amp;" and "lt;" in a row give &amp;lt;.
    const char* fragments[] = {"&",       "amp;", "lt;", "gt;", "quot;",  "nbsp;",
                               "hellip;", "#39;", "x",   ";",   "\u4e2d", "&&"};
    // The fixed seed gives the same texts in each run, so a failure can be repeated.
    std::mt19937 random(20141225);
    for (int round = 0; round < 3000; ++round) {
        QString text;
        const int length = int(random() % 12);
        for (int i = 0; i < length; ++i)
            text += QString::fromUtf8(fragments[random() % std::size(fragments)]);
        SCOPED_TRACE(text.toStdString());
        QString fast = text;
        UnescapeHtml(fast);
        ASSERT_EQ(fast, reference(text));
    }
}

// Binary digits are grouped in fours from the left, so 111100011 is read as 1111, 0001 and 1 and
// gives F11. In 10x1 only the leading 10 counts. The other way each hex digit gives four bits, and
// an invalid one such as g gives 0000.
TEST(BinHexConvert, BothDirections) {
    const struct {
        const char16_t* input;
        bool toHex;
        const char16_t* output;
    } cases[] = {
        {u"1", true, u"1"},           {u"101", true, u"5"},   {u"1111", true, u"F"},
        {u"111100011", true, u"F11"}, {u"10x1", true, u"2"},  {u"", true, u""},
        {u"A", false, u"1010"},       {u"3", false, u"0011"}, {u"f", false, u"1111"},
        {u"g1", false, u"00000001"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(S(c.input).toStdString());
        QString output = u"stale"_s;
        EXPECT_EQ(BinHexConvert(S(c.input), c.toHex, output), S(c.output));
        EXPECT_EQ(output, S(c.output));
    }
}

// Both lists are split at |. If the numbers of pieces differ, the old list is searched for as one
// text, bar included: a|b is replaced by x, while the single a at the end stays.
TEST(ReplaceList, PairsInOrderOrWholeListOnMismatch) {
    const struct {
        const char16_t* text;
        const char16_t* oldList;
        const char16_t* newList;
        const char16_t* result;
    } cases[] = {
        {u"ab-ba", u"a|b", u"x|y", u"xy-yx"},
        {u"a", u"a|x", u"x|y", u"y"}, // pairs apply one after another
        {u"a|b c a", u"a|b", u"x", u"x c a"},
        {u"ab", u"|b", u"z|y", u"ay"}, // an empty old piece replaces nothing
        {u"aa", u"a", u"b", u"bb"},
        {u"abc", u"", u"", u"abc"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(S(c.text).toStdString() + " " + S(c.oldList).toStdString());
        QString text = S(c.text);
        ReplaceList(text, S(c.oldList), S(c.newList));
        EXPECT_EQ(text, S(c.result));
    }
}

TEST(RandomText, SixteenDecimalsOfAFractionAndStablePerSecond) {
    // The second form covers a fraction so close to one that rounding to sixteen decimals gives 1.
    static const QRegularExpression shape(u"^(0\\.\\d{16}|1\\.0{16})\\n$"_s);
    QString first;
    QString second;
    // Two calls agree only within the same second, so a pair split by the boundary is tried again;
    // three differing pairs make the test fail.
    for (int attempt = 0; attempt < 3; ++attempt) { // a second boundary may fall between
        first = RandomText();
        second = RandomText();
        if (first == second) {
            break;
        }
    }
    EXPECT_TRUE(shape.match(first).hasMatch()) << first.toStdString();
    EXPECT_EQ(first, second);
}

} // namespace
