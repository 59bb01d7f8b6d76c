/*
 * Serves pages from a local test server, fetches them through the engine fixture and checks the
 * text GetBodyText makes of the stored body. The parameterized cases cover the choice of charset
 * from flags, header and content. The gzip tests cover inflation, cutting and damaged data.
 */
#include "EngineFixture.h"

using testsupport::HttpReply;

namespace {
const QString kChinese = QStringLiteral("\u4e2d\u6587"); // 中文
const QByteArray kChineseGBK = "\xd6\xd0\xce\xc4";       // 中文 in GBK
const QByteArray kChineseBig5 = "\xa4\xa4\xa4\xe5";      // 中文 in Big5
const QString kKorean = QStringLiteral("\ud55c\uad6d");  // 한국
const QByteArray kKoreanEucKr = "\xc7\xd1\xb1\xb9";      // 한국 in EUC-KR
} // namespace

struct TextCase {
    const char* name;
    QByteArray body;
    QByteArray contentType;
    unsigned flags;
    QString expected;
};

// The test framework finds this overload by argument type and prints the case name instead of the
// raw bytes of the structure.
void PrintTo(const TextCase& c, std::ostream* out) {
    *out << c.name;
}

// Joins the server fixture with the case parameter, so each case runs with its own fixture object.
class BodyText : public EngineTest, public ::testing::WithParamInterface<TextCase> {};

TEST_P(BodyText, DecodesAsTheFlagsAndTheHeadSay) {
    const TextCase& c = GetParam();
    server.Serve("/text", HttpReply::Text(c.body, 200, c.contentType));
    ASSERT_TRUE(Send("/text"));
    QString text;
    source.GetBodyText(text, c.flags);
    EXPECT_EQ(text, c.expected);
}

// An upper-case GBK in the header beats the flags, while in lower case the flags decide. With
// several charset flags set, UTF-8 goes before Big5 and detection. The bodies with a zero byte
// pass length 4, as the literal would otherwise stop after "A". The names become part of the test
// names, so they must be unique and contain just letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Charsets, BodyText,
    ::testing::Values(TextCase{"Utf8", kChinese.toUtf8(), "text/html", TEXT_UTF8, kChinese},
                      TextCase{"NoFlagsMeansGbk", kChineseGBK, "text/html", 0, kChinese},
                      TextCase{"CharsetGbkOverridesFlags", kChineseGBK, "text/html; charset=GBK",
                               TEXT_UTF8, kChinese},
                      TextCase{"LowerCaseCharsetIsNotSeen", kChinese.toUtf8(),
                               "text/html; charset=gbk", TEXT_UTF8, kChinese},
                      TextCase{"Big5", kChineseBig5, "text/html", TEXT_BIG5, kChinese},
                      TextCase{"EucKr", kKoreanEucKr, "text/html", TEXT_EUCKR, kKorean},
                      TextCase{"FirstSetCharsetBitWins", kChinese.toUtf8(), "text/html",
                               TEXT_UTF8 | TEXT_BIG5 | TEXT_DETECT, kChinese},
                      TextCase{"DetectUtf8", kChinese.toUtf8(), "text/html", TEXT_DETECT, kChinese},
                      TextCase{"DetectFallsBackToGbk", kChineseGBK, "text/html", TEXT_DETECT,
                               kChinese},
                      TextCase{"DetectPlainAscii", "plain ascii", "text/html", TEXT_DETECT,
                               QStringLiteral("plain ascii")},
                      TextCase{"ZeroByteEndsUtf8Text", QByteArray("A\0BC", 4), "text/html",
                               TEXT_UTF8, QStringLiteral("A")},
                      TextCase{"ZeroByteEndsGbkText", QByteArray("A\0BC", 4), "text/html", 0,
                               QStringLiteral("A")},
                      TextCase{"EntitiesUnescaped", "Tom &amp; Jerry", "text/html", TEXT_UTF8,
                               QStringLiteral("Tom & Jerry")},
                      TextCase{"EmptyBody", "", "text/html", TEXT_UTF8, QString()}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EngineTest, GzipPageIsInflatedOnlyWhenAsked) {
    const QString page = QStringLiteral("<p>") + kChinese + QStringLiteral("</p>");
    server.Serve("/gz", HttpReply::Text(page.toUtf8()).Gzipped());
    ASSERT_TRUE(Send("/gz"));
    QString text;
    source.GetBodyText(text, TEXT_INFLATE | TEXT_UTF8);
    EXPECT_EQ(text, page);
    // The second read uses the same response: inflating for the first call must not have replaced
    // the stored compressed body, or this text would equal the page.
    source.GetBodyText(text, TEXT_UTF8);
    EXPECT_NE(text, page);
}

TEST_F(EngineTest, GzipPageIsCutAfterInflation) {
    server.Serve("/gz", HttpReply::Text("head XY skip XY wanted ZW tail").Gzipped());
    // The markers are not expected in the compressed bytes, so the cut has to wait for inflation.
    // It then starts after the second XY and ends before ZW, keeping the spaces around "wanted".
    request.beginCut = "XY";
    request.endCut = "ZW";
    ASSERT_TRUE(Send("/gz"));
    QString text;
    source.GetBodyText(text, TEXT_INFLATE | TEXT_UTF8);
    EXPECT_EQ(text, QStringLiteral(" wanted "));
}

TEST_F(EngineTest, DamagedGzipPageYieldsWhatCouldBeInflated) {
    const QByteArray page(20000, 'q');
    QByteArray compressed = testsupport::Compress(page);
    compressed.chop(8); // drop the trailer: the data is whole, the stream is not
    // The encoding header is added by hand because the body is already compressed, and Gzipped()
    // would start from the plain text.
    server.Serve("/gz", HttpReply::Text(compressed).WithHeader("Content-Encoding", "gzip"));
    ASSERT_TRUE(Send("/gz"));
    QString text;
    source.GetBodyText(text, TEXT_INFLATE | TEXT_UTF8);
    // All 20000 characters are expected, so an error at the end of the stream must not discard the
    // output produced before it.
    EXPECT_EQ(text, QString::fromLatin1(page));
}
