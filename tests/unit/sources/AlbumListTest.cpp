/*
 * Checks the album list from outside: records go in through AddAlbum and come back through Rows,
 * Row and At, so the tests see what the list itself decides about names, positions and thumbnail
 * indexes. Record builds the input with wrong values in the fields the list has to set, and Names
 * reduces the rows to their names in current order. Each test starts with its own empty list. The
 * last one shares its list between two threads and reads it after both have ended.
 */
#include "sources/AlbumList.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <thread>

namespace {

// The position 99 and the thumbnail index 5 fit no row in these tests, so a list that kept them
// instead of setting its own would be noticed.
ST_PERLISTRECORD Record(const QString& name, std::uint32_t rating = 0) {
    ST_PERLISTRECORD record;
    record.albumName = name;
    record.ratingCount = rating;
    record.listPosition = 99;  // AddAlbum decides
    record.thumbnailIndex = 5; // likewise
    return record;
}

QStringList Names(const CAlbumList& albums) {
    QStringList names;
    for (const ST_PERLISTRECORD& row : albums.Rows())
        names.append(row.albumName);
    return names;
}

TEST(AlbumList, RepeatedNamesAreNumberedAndRowsRememberTheirPosition) {
    CAlbumList albums;
    EXPECT_EQ(albums.AddAlbum(Record(QStringLiteral("a"))), 1);
    EXPECT_EQ(albums.AddAlbum(Record(QStringLiteral("a"))), 2);
    EXPECT_EQ(albums.AddAlbum(Record(QStringLiteral("a"))), 3);
    // Names are compared with case: "A" does not clash with "a" and gets no number. AddAlbum
    // returns the count after adding, hence 4.
    EXPECT_EQ(albums.AddAlbum(Record(QStringLiteral("A"))), 4);
    EXPECT_EQ(Names(albums), (QStringList{QStringLiteral("a"), QStringLiteral("a (1)"),
                                          QStringLiteral("a (2)"), QStringLiteral("A")}));
    const QList<ST_PERLISTRECORD> rows = albums.Rows();
    for (int i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows.at(i).listPosition, i);
        EXPECT_EQ(rows.at(i).thumbnailIndex, -1);
    }
    // The result is not the row: "a (1)" stands in row 1 and gives 0. "A (1)" differs in case from
    // it and gives -1.
    EXPECT_EQ(albums.FindAlbumName(QStringLiteral("a (1)")), 0);
    EXPECT_EQ(albums.FindAlbumName(QStringLiteral("A (1)")), -1);
}

TEST(AlbumList, NamesBecomeSafeAndEmptyOnesGetATimeStamp) {
    CAlbumList albums;
    albums.AddAlbum(Record(QStringLiteral("a/b?c")));
    albums.AddAlbum(Record(QString()));
    const QStringList names = Names(albums);
    // The slash and the question mark are dropped, not replaced, so a/b?c becomes abc.
    EXPECT_EQ(names.at(0), QStringLiteral("abc"));
    // The stamp depends on the clock, so only its form is checked: fourteen digits and nothing
    // else.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{14}$")).match(names.at(1)).hasMatch())
        << names.at(1).toStdString();
}

TEST(AlbumList, ClearingKeepsTheChosenCountAndRowsOutsideTheListAreAbsent) {
    CAlbumList albums;
    albums.AddAlbum(Record(QStringLiteral("a")));
    albums.SetChosenCount(1);
    albums.ClearAlbums();
    EXPECT_EQ(albums.Count(), 0);
    EXPECT_EQ(albums.ChosenCount(), 1);
    // Row 0 of an empty list is outside it: Row gives no value, At gives a record with an empty
    // name, and SetThumbnailIndex reports false.
    EXPECT_FALSE(albums.Row(0).has_value());
    EXPECT_TRUE(albums.At(0).albumName.isEmpty());
    EXPECT_FALSE(albums.SetThumbnailIndex(0, 3));
    // Clearing forgets the names as well, so a second "a" gets no number and positions start at 0
    // again.
    albums.AddAlbum(Record(QStringLiteral("a")));
    EXPECT_EQ(albums.Row(0)->albumName, QStringLiteral("a"));
    EXPECT_EQ(albums.Row(0)->listPosition, 0);
}

TEST(AlbumList, SortingByRatingIsUndoneBySortingByPosition) {
    CAlbumList albums;
    albums.AddAlbum(Record(QStringLiteral("low"), 1));
    // As a signed 32-bit number this would be negative and sort below 1. It has to come first in
    // descending order, so the comparison must be unsigned.
    albums.AddAlbum(Record(QStringLiteral("huge"), 0x80000000u));
    albums.AddAlbum(Record(QStringLiteral("mid"), 5));
    albums.SortByRatingCount(false);
    EXPECT_EQ(Names(albums),
              (QStringList{QStringLiteral("huge"), QStringLiteral("mid"), QStringLiteral("low")}));
    albums.SortByRatingCount(true);
    EXPECT_EQ(Names(albums).first(), QStringLiteral("low"));
    // Sorting moves the rows but leaves each listPosition as AddAlbum set it, which is what brings
    // the first order back.
    albums.SortByListPosition();
    EXPECT_EQ(Names(albums),
              (QStringList{QStringLiteral("low"), QStringLiteral("huge"), QStringLiteral("mid")}));
}

// Choosing a free number and adding the row must be one step for other threads. Otherwise both
// could take the same name, and the set would hold fewer than the 300 names that 2 times 150 calls
// add.
TEST(AlbumList, AddingFromTwoThreadsKeepsNamesUnique) {
    CAlbumList albums;
    auto add = [&albums] {
        for (int i = 0; i < 150; ++i)
            albums.AddAlbum(Record(QStringLiteral("x")));
    };
    std::thread first(add);
    std::thread second(add);
    first.join();
    second.join();
    const QStringList names = Names(albums);
    ASSERT_EQ(names.size(), 300);
    EXPECT_EQ(QSet<QString>(names.cbegin(), names.cend()).size(), 300);
}

} // namespace
