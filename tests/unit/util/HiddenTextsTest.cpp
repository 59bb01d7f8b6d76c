/*
 * Checks that each stored cipher text decodes to the wording listed beside it, and that the
 * program key turns a longer text into a cipher and back.
 */
#include "util/HiddenTexts.h"
#include "QtPrinters.h"
#include "util/TextCodecs.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST(HiddenTexts, EveryStoredCipherDecodesToItsWording) {
    // An empty table would let the loop below pass without checking anything.
    ASSERT_FALSE(HiddenTextTable().empty());
    for (const HiddenTextEntry& entry : HiddenTextTable()) {
        const QString plain = QString::fromUtf8(entry.plain);
        SCOPED_TRACE(plain.toStdString());
        const QString cipher = QString::fromLatin1(entry.cipher);
        EXPECT_NE(cipher, plain);
        EXPECT_EQ(DecodeHiddenText(entry.role), plain);
        // Only these entries use the program key, so only they can be checked in both directions;
        // encoding must give exactly the stored cipher.
        if (entry.codec == HiddenTextCodec::XorEsc) {
            EXPECT_EQ(CipherWithProgramKey(cipher, false), plain);
            EXPECT_EQ(CipherWithProgramKey(plain, true), cipher);
        }
    }
}

TEST(HiddenTexts, ProgramKeyRoundTripsAConfigurationBlock) {
    const QString block = u"http://127.0.0.1:8080/cfg.htm?n=@NAME@^http://127.0.0.1/b.htm?x"_s;
    const QString cipher = CipherWithProgramKey(block, true);
    EXPECT_FALSE(cipher.contains(u"127.0.0.1"_s));
    EXPECT_EQ(CipherWithProgramKey(cipher, false), block);
}

} // namespace
