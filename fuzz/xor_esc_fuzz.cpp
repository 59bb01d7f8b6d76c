// Decoding any text with the program key, and the encode/decode round trip of
// what came out. Input: Latin-1 text (the enciphered form is hex digits), or
// UTF-16LE after a leading 0xFF byte.
#include "FuzzCheck.h"

#include "util/HiddenTexts.h"
#include "util/StringCtrl.h"

namespace {

bool IsUpperHex(const QString& text) {
    for (const QChar c : text) {
        if (!((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F'))) {
            return false;
        }
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString cipher = size > 0 && data[0] == 0xFF ? FuzzUtf16(data + 1, size - 1)
                                                       : QString::fromLatin1(FuzzBytes(data, size));

    const QString plain = CipherWithProgramKey(cipher, false);
    FUZZ_CHECK(!plain.contains(QChar(u'\0')));

    // Only a text that GBK holds exactly can come back unchanged.
    const QString stable = CodePageToWide(WideToGBK(plain), CodePage::GBK);
    if (WideToGBK(stable) != WideToGBK(plain)) {
        return 0;
    }
    const QString encoded = CipherWithProgramKey(stable, true);
    FUZZ_CHECK(IsUpperHex(encoded));
    FUZZ_CHECK(encoded.size() % 2 == 0);
    FUZZ_CHECK(CipherWithProgramKey(encoded, false) == stable);
    return 0;
}
