/*
 * Checks the text of an exported CSV, first the escaping of a single field and then whole rows as
 * GBK bytes.
 */
#include "util/ExportCsv.h"
#include "QtPrinters.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Apostrophes have to go before commas are wrapped in them, or the new ones would be dropped too.
// So a,b'c"d loses its apostrophe, the comma becomes ',' and the quote is doubled.
TEST(EscapeCsvField, DropsApostrophesDoublesQuotesAndWrapsCommas) {
    const struct {
        const char16_t* text;
        const char16_t* field;
    } cases[] = {
        {u"a,b'c\"d", u"a','bc\"\"d"},  {u"'',,", u"','','"}, {u"\"\"", u"\"\"\"\""},
        {u"plain 名称", u"plain 名称"}, {u"", u""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.text).toStdString());
        EXPECT_EQ(EscapeCsvField(QString::fromUtf16(c.text)), QString::fromUtf16(c.field));
    }
}

TEST(FormatCsv, WritesGbkLinesWithATrailingCommaPerFieldAndCrLf) {
    const QList<QStringList> rows{
        {u"0001"_s, u"a,b'c\"d"_s, u"   5"_s, u"私密相册"_s, QString(), QString()},
        {u"0002"_s, u"中"_s, u"未知"_s, QString(), QString(), QString()},
    };
    // Each field brings its own comma, the last one included: the first row ends in three, one for
    // the caption in hex and two for the empty fields, and the second row ends in four.
    const QByteArray expected =
        "0001,a','bc\"\"d,   5,"_ba + QByteArray::fromHex("cbbdc3dccfe0b2e1") + ",,,\r\n0002,"_ba +
        QByteArray::fromHex("d6d0") + ","_ba + QByteArray::fromHex("ceb4d6aa") + ",,,,\r\n"_ba;
    EXPECT_EQ(FormatCsv(rows), expected);
}

TEST(FormatCsv, EdgeShapes) {
    EXPECT_EQ(FormatCsv({}), QByteArray());           // only the header row: empty file
    EXPECT_EQ(FormatCsv({QStringList{}}), "\r\n"_ba); // a row without columns
    EXPECT_EQ(FormatCsv({{u"a\u0E01"_s}}), "a?,\r\n"_ba);
    // A zero character in a caption must not cut off the rest of the row.
    EXPECT_EQ(FormatCsv({{QStringLiteral("a") + QChar(0) + QStringLiteral("b"), u"c"_s}}),
              "ab,c,\r\n"_ba);
}

} // namespace
