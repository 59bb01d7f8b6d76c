// Codecs of the program's hidden texts. They only keep texts from being read
// off the binary at a glance; they are not encryption.
#include "TextCodecs.h"

#include "StringCtrl.h"

#include <array>

namespace {

// Swaps nibbles in fixed pairs, so applying it twice gives the nibble back.
constexpr std::array<unsigned char, 16> NibbleSwap{0x9, 0xE, 0x5, 0xC, 0xB, 0x2, 0xF, 0xD,
                                                   0xA, 0x0, 0x8, 0x4, 0x3, 0x7, 0x1, 0x6};

constexpr char UpperHexDigits[] = "0123456789ABCDEF";

int UpperHexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Escape digits that keep zero, CR and LF bytes out of the enciphered bytes.
constexpr char EscapeZero = '1';
constexpr char EscapeCarriageReturn = '2';
constexpr char EscapeLineFeed = '3';

QByteArray XorEscEncode(const QByteArray& plain, const QByteArray& key) {
    QByteArray out;
    out.reserve(plain.size() * 2);
    for (qsizetype i = 0; i < plain.size(); ++i) {
        const char k = key[i % key.size()];
        const char c = static_cast<char>(plain[i] ^ k);
        switch (c) {
        case 0:
            out.append(k).append(EscapeZero);
            break;
        case 13:
            out.append(k).append(EscapeCarriageReturn);
            break;
        case 10:
            out.append(k).append(EscapeLineFeed);
            break;
        default:
            out.append(c);
        }
    }
    return out;
}

QByteArray XorEscDecode(const QByteArray& cipher, const QByteArray& key) {
    QByteArray out;
    out.reserve(cipher.size());
    qsizetype keyPos = 0;
    for (qsizetype i = 0; i < cipher.size(); ++i) {
        const char k = key[keyPos];
        keyPos = (keyPos + 1) % key.size();
        const char c = cipher[i];
        if (c != k) {
            out.append(static_cast<char>(c ^ k));
            continue;
        }
        if (i + 1 >= cipher.size()) {
            break; // an escape cut off at the end carries no byte
        }
        const char digit = cipher[++i];
        if (digit == EscapeZero) {
            out.append(k);
        } else if (digit == EscapeCarriageReturn) {
            out.append(static_cast<char>(k ^ 13));
        } else {
            out.append(static_cast<char>(k ^ 10));
        }
    }
    return out;
}

} // namespace

void HexCodec(QByteArray& bytes, bool encode) {
    QByteArray out;
    if (encode) {
        out.reserve(bytes.size() * 2);
        for (const char byte : std::as_const(bytes)) {
            const auto value = static_cast<unsigned char>(byte);
            out.append(UpperHexDigits[NibbleSwap[value >> 4]]);
            out.append(UpperHexDigits[NibbleSwap[value & 0x0F]]);
        }
    } else {
        // Decoding stops at the first pair that is not two valid digits.
        out.reserve(bytes.size() / 2);
        for (qsizetype i = 0; i + 1 < bytes.size(); i += 2) {
            const int high = UpperHexValue(bytes[i]);
            const int low = UpperHexValue(bytes[i + 1]);
            if (high < 0 || low < 0) {
                break;
            }
            out.append(static_cast<char>(NibbleSwap[high] << 4 | NibbleSwap[low]));
        }
    }
    bytes = std::move(out);
}

QString XorEscCodec(const QString& text, bool encode, const QString& key) {
    const QByteArray keyBytes = WideToGBK(key);
    if (keyBytes.isEmpty()) {
        return {};
    }
    QByteArray bytes = WideToGBK(text);
    if (encode) {
        bytes = XorEscEncode(bytes, keyBytes);
        HexCodec(bytes, true);
    } else {
        HexCodec(bytes, false);
        bytes = XorEscDecode(bytes, keyBytes);
    }
    return CodePageToWide(bytes, CodePage::GBK);
}

QString ShiftCodec(const QString& text, int start, int step) {
    QByteArray bytes = WideToGBK(text);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const qint64 shift = start + qint64(i) * step;
        bytes[i] = static_cast<char>((static_cast<unsigned char>(bytes[i]) + shift) & 0xFF);
    }
    return CodePageToWide(bytes, CodePage::GBK);
}
