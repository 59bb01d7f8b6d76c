/*
 * Checks three text codecs by round trips and by fixed expected results. HexCodec rewrites a byte
 * array in place, its second argument choosing between encoding and decoding, while XorEscCodec
 * and ShiftCodec return a new text. InnerBytes takes the hex layer off an XorEscCodec result, so
 * that tests can look at the keyed bytes beneath it. The tests share no state.
 */
#include "util/TextCodecs.h"
#include "QtPrinters.h"
#include "util/StringCtrl.h"

#include <gtest/gtest.h>

#include <QSet>

using namespace Qt::StringLiterals;

namespace {

// The bytes between the hex layer and the keyed layer of an XorEscCodec text.
QByteArray InnerBytes(const QString& cipher) {
    QByteArray bytes = WideToGBK(cipher);
    HexCodec(bytes, false);
    return bytes;
}

TEST(HexCodec, UpperCaseDigitsThatDecodeBackForEveryByte) {
    QByteArray all;
    for (int b = 0; b < 256; ++b) {
        all.append(static_cast<char>(b));
    }
    QByteArray encoded = all;
    HexCodec(encoded, true);
    // Two digits for each of the 256 input bytes. The check is fatal because the loop below cuts
    // the result into pairs and means nothing at another length.
    ASSERT_EQ(encoded.size(), 512);
    QSet<QByteArray> pairs;
    for (qsizetype i = 0; i < encoded.size(); i += 2) {
        pairs.insert(encoded.mid(i, 2));
    }
    EXPECT_EQ(pairs.size(), 256);
    for (const char c : std::as_const(encoded)) {
        EXPECT_TRUE((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F')) << c;
    }
    HexCodec(encoded, false);
    EXPECT_EQ(encoded, all);
}

TEST(HexCodec, DecodingStopsAtTheFirstInvalidPair) {
    QByteArray pair = "A"_ba;
    HexCodec(pair, true);
    // What was decoded before the bad pair stays and the rest is dropped, so the valid pair after
    // "zz" yields no second A.
    const struct {
        QByteArray input;
        QByteArray decoded;
    } cases[] = {
        {pair + "zz" + pair, "A"_ba},
        {pair + pair.left(1), "A"_ba}, // a lone last digit
        {pair.toLower(), QByteArray()},
        {QByteArray(), QByteArray()},
    };
    // The lower-case row proves something only if the pair holds a letter; with two numerals both
    // spellings would be equal.
    ASSERT_NE(pair.toLower(), pair);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input.toStdString());
        QByteArray bytes = c.input;
        HexCodec(bytes, false);
        EXPECT_EQ(bytes, c.decoded);
    }
}

TEST(XorEscCodec, RoundTripsAnyTextWithAnyKey) {
    // One byte, a mix of Chinese and ASCII, and 38 characters, which is longer than the longest
    // text (33).
    const char16_t* keys[] = {u"k", u"钥匙key", u"a much longer key than the text itself"};
    const char16_t* texts[] = {u"hello",
                               u"中文测试：下载完毕！",
                               u"line\r\nbreak\ttab",
                               u"kkkk",
                               u"https://kestrel.invalid/a?b=1&c=2",
                               u"x"};
    for (const char16_t* key : keys) {
        for (const char16_t* text : texts) {
            const QString plain = QString::fromUtf16(text);
            SCOPED_TRACE(plain.toStdString() + " / " + QString::fromUtf16(key).toStdString());
            const QString cipher = XorEscCodec(plain, true, QString::fromUtf16(key));
            EXPECT_NE(cipher, plain);
            EXPECT_EQ(XorEscCodec(cipher, false, QString::fromUtf16(key)), plain);
            // No zero, CR or LF byte ever reaches the enciphered bytes.
            const QByteArray inner = InnerBytes(cipher);
            EXPECT_FALSE(inner.contains('\0') || inner.contains('\r') || inner.contains('\n'));
        }
    }
}

TEST(XorEscCodec, EscapesZeroCarriageReturnAndLineFeed) {
    // With key "k": 'k' XOR k = 0, 'a' XOR k = LF, 'f' XOR k = CR.
    const QString cipher = XorEscCodec(u"kaf"_s, true, u"k"_s);
    // Three enciphered bytes become six: zero is written k1, LF k3 and CR k2.
    EXPECT_EQ(InnerBytes(cipher), "k1k3k2"_ba);
    EXPECT_EQ(XorEscCodec(cipher, false, u"k"_s), u"kaf"_s);
}

TEST(XorEscCodec, EmptyKeyGivesEmptyText) {
    EXPECT_EQ(XorEscCodec(u"abc"_s, true, QString()), QString());
    EXPECT_EQ(XorEscCodec(u"abc"_s, false, QString()), QString());
}

TEST(ShiftCodec, ShiftsEachByteByStartPlusIndexTimesStep) {
    EXPECT_EQ(ShiftCodec(u"中文abc"_s, 0, 0), u"中文abc"_s);
    // Offsets 1, 2 and 3 turn a, b, c into b, d, f; with -1, -2 and -3 below, all three land on
    // the backquote.
    EXPECT_EQ(ShiftCodec(u"abc"_s, 1, 1), u"bdf"_s);
    EXPECT_EQ(ShiftCodec(u"abc"_s, -1, -1), u"```"_s);
    EXPECT_EQ(ShiftCodec(u"a"_s, 256 + 1, 0), u"b"_s);   // modulo 256
    EXPECT_EQ(ShiftCodec(u"ab"_s, -0x61, 0), QString()); // a zero byte ends the text
}

TEST(ShiftCodec, NegatedOffsetsDecode) {
    const struct {
        const char16_t* text;
        int start;
        int step;
    } cases[] = {{u"[names]", 2, 1}, {u"@NAME@", -5, 3}, {u"中文", 1, 0}};
    for (const auto& c : cases) {
        const QString plain = QString::fromUtf16(c.text);
        SCOPED_TRACE(plain.toStdString());
        const QString shifted = ShiftCodec(plain, c.start, c.step);
        EXPECT_NE(shifted, plain);
        // The offset at index i is start + i * step, so negating both arguments negates it: for -5
        // and 3 the offsets -5, -2, 1 are undone by 5, 2, -1.
        EXPECT_EQ(ShiftCodec(shifted, -c.start, -c.step), plain);
    }
}

} // namespace
