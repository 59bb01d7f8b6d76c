#include "net/BodyCuts.h"
#include "QtPrinters.h"

#include <gtest/gtest.h>

namespace {
// Feeds the body in pieces of the given size, as it would arrive.
QByteArray CutWhileArriving(const QByteArray& body, qsizetype piece, const QByteArray& begin,
                            const QByteArray& end) {
    QByteArray kept;
    for (qsizetype at = 0; at < body.size(); at += piece) {
        const QByteArray part = body.mid(at, piece);
        kept += part;
        // Stopping matters: later pieces would be appended behind text that has already been cut.
        if (ApplyBodyCuts(kept, part.size(), begin, end))
            break;
    }
    return kept;
}
} // namespace

TEST(BodyCuts, PiecesGiveTheSameResultAsTheWholeBody) {
    struct Case {
        QByteArray begin, end, body, expected;
    };
    // The last begin marker counts, but matches do not overlap: "xabababy" is cut after the first
    // "abab", leaving "aby", not "y".
    const Case cases[] = {
        {"XY", "", "1XY2XY3", "3"},
        {"", "ZW", "3ZW4", "3"},
        {"XY", "ZW", "1XY2ZW3", "2"},
        {"XY", "ZW", "1XY2XY3ZW4", "3"},
        {"abab", "", "xabababy", "aby"},
        {"XY", "ZW", "no markers", "no markers"},
        {"XY", "ZW", "", ""},
    };
    for (const Case& c : cases) {
        QByteArray whole = c.body;
        ApplyBodyCuts(whole, whole.size(), c.begin, c.end);
        EXPECT_EQ(whole, c.expected) << c.body.toStdString();
        for (const qsizetype piece : {1, 2, 3})
            EXPECT_EQ(CutWhileArriving(c.body, piece, c.begin, c.end), c.expected)
                << c.body.toStdString() << " in pieces of " << piece;
    }
}

TEST(BodyCuts, ReportsWhetherTheEndMarkerWasFound) {
    QByteArray body = "abcZW";
    EXPECT_TRUE(ApplyBodyCuts(body, body.size(), {}, "ZW"));
    body = "abc";
    EXPECT_FALSE(ApplyBodyCuts(body, body.size(), {}, "ZW"));
}
