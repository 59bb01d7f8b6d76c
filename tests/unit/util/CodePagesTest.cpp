/*
 * Checks the conversions between wide text and the GBK, UTF-8, EUC-KR and Big5 code pages, plus
 * the test for UTF-8 bytes. Inputs are written as hex, so the bytes don't depend on the encoding
 * of the source. The last test runs the converters in several threads at once and compares with
 * results computed beforehand in one thread.
 */
#include "QtPrinters.h"
#include "util/StringCtrl.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

TEST(WideToGBK, EncodesEndsAtZeroAndMarksUnmappable) {
    EXPECT_EQ(WideToGBK(u"中a"_s), QByteArray::fromHex("d6d061"));
    // The explicit length 5 keeps the zero inside the QString. Without it fromUtf16 would stop
    // there itself and WideToGBK would not see a zero at all.
    EXPECT_EQ(WideToGBK(QString::fromUtf16(u"ab\0cd", 5)), "ab"_ba);
    EXPECT_EQ(WideToGBK(u"a\u0E01b"_s), "a?b"_ba); // Thai has no GBK form
    EXPECT_EQ(WideToGBK(QString()), QByteArray());
}

TEST(CodePageToWide, DecodesEachCodePageUpToTheFirstZero) {
    const struct {
        const char* hex;
        int codePage;
        const char16_t* text;
    } cases[] = {
        {"d6d0cec4", CodePage::GBK, u"中文"},
        {"e4b8ade69687", CodePage::UTF8, u"中文"},
        {"b0a1", CodePage::EUCKR, u"가"},
        {"a4a4a4e5", CodePage::BIG5, u"中文"},
        {"61620063", CodePage::GBK, u"ab"},
        {"61620063", CodePage::UTF8, u"ab"},
        {"", CodePage::GBK, u""},
        {"6162", 12345, u""}, // unknown code page
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.hex) + " in " + std::to_string(c.codePage));
        EXPECT_EQ(CodePageToWide(QByteArray::fromHex(c.hex), c.codePage),
                  QString::fromUtf16(c.text));
    }
}

TEST(AnsiToWide, ReadsAZeroTerminatedGbkString) {
    // The 41 after the zero byte would be an A; it must not appear in the result.
    EXPECT_EQ(AnsiToWide(QByteArray::fromHex("d6d00041")), u"中"_s);
    EXPECT_EQ(AnsiToWide(QByteArray()), QString());
}

// Plain ASCII such as 616263 gives false although it is valid UTF-8, since at least one high byte
// is required. A cut sequence (e4b8) or a lone continuation byte (80) also fails.
TEST(IsUTF8, NeedsValidSequencesAndOneHighByte) {
    const struct {
        const char* hex;
        bool utf8;
    } cases[] = {
        {"e4b8ad", true},       {"e4b8", false},      {"616263", false}, {"", false},
        {"61c3a9", true},       {"80", false},        {"c3c3", false},   {"f09f9880", true},
        {"fc8080808080", true}, {"f880808080", true}, {"c0af", true}, // overlong forms are accepted
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hex);
        const QByteArray bytes = QByteArray::fromHex(c.hex);
        EXPECT_EQ(IsUTF8(bytes.constData(), bytes.size()), c.utf8);
    }
}

TEST(CodePages, ConvertersAreSafeToUseFromManyThreads) {
    const QString text = u"多线程转换测试 mixed ASCII 한국어"_s;
    const QByteArray gbk = WideToGBK(text);
    // The Korean part has no GBK form, so decoding doesn't give back the original text. The
    // threads therefore compare with this result and not with text.
    const QString gbkBack = CodePageToWide(gbk, CodePage::GBK);
    const QByteArray big5 = QByteArray::fromHex("a4a4a4e5");
    std::vector<std::thread> threads;
    // One slot per thread: each writes only its own element, so the counters need no lock.
    std::vector<int> failures(4, 0);
    for (int t = 0; t < 4; ++t) {
        // t is copied because the loop changes it while the thread runs. The rest is taken by
        // reference and outlives the threads, as they are joined below.
        threads.emplace_back([&, t] {
            for (int i = 0; i < 2000; ++i) {
                if (WideToGBK(text) != gbk || CodePageToWide(gbk, CodePage::GBK) != gbkBack ||
                    CodePageToWide(big5, CodePage::BIG5) != u"中文"_s) {
                    ++failures[t];
                }
            }
        });
    }
    // Joining comes before the counters are read, and a std::thread destroyed while still joinable
    // would end the program.
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(failures, std::vector<int>(4, 0));
}

} // namespace
