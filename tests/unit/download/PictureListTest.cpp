#include "download/PictureList.h"

#include "LinearNameSearch.h"
#include "QtPrinters.h"

#include <gtest/gtest.h>

#include <random>

namespace {

TEST(PictureList, FindsNamesIgnoringTheCaseOfAsciiLettersOnly) {
    CPictureList list;
    // Entries 1 and 3 differ only in case, so a lookup of "b.jpg" must give 1, the first match,
    // although entry 3 matches exactly.
    for (const char16_t* name : {u"A.jpg", u"b.JPG", u"Ä.jpg", u"b.jpg"})
        list.Append(QStringLiteral("http://h/x"), QString::fromUtf16(name), QString());
    const struct {
        const char16_t* name;
        int index;
    } cases[] = {{u"a.jpg", 0}, {u"B.jpg", 1}, {u"b.jpg", 1},  {u"ä.jpg", -1},
                 {u"Ä.JPG", 2}, {u"a.jp", -1}, {u"a.jpg ", -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.name).toStdString());
        EXPECT_EQ(list.FindFileName(QString::fromUtf16(c.name)), c.index);
    }
}

TEST(PictureList, IndexAgreesWithALinearWalkThroughAppendsAndRenames) {
    const QStringList pool{QStringLiteral("a"), QStringLiteral("A"), QStringLiteral("b"),
                           QStringLiteral("B"), QStringLiteral("ä"), QStringLiteral("ab"),
                           QStringLiteral("aB")};
    // The fixed seed repeats the same steps in each run, so a reported step number can be
    // reproduced.
    std::mt19937 random(7);
    auto pick = [&] { return pool.at(static_cast<int>(random() % pool.size())); };
    CPictureList list;
    QStringList names;
    for (int step = 0; step < 400; ++step) {
        // The empty check comes first because the rename branch takes a remainder by names.size(),
        // which must not be zero.
        if (names.isEmpty() || random() % 3 == 0) {
            const QString name = pick();
            list.Append(QString(), name, QString());
            names.append(name);
        } else {
            const int index = static_cast<int>(random() % names.size());
            const QString name = pick();
            list.SetFileName(index, name);
            names[index] = name;
        }
        for (const QString& name : pool)
            ASSERT_EQ(list.FindFileName(name), LinearFind(names, name))
                << "step " << step << " name " << name.toStdString();
    }
}

TEST(PictureList, ClearForgetsEntriesNamesAndNumbering) {
    CPictureList list;
    list.SetFolder(QStringLiteral("/tmp/x/"));
    list.Append(QStringLiteral("http://h/1"), QStringLiteral("a.jpg"), QStringLiteral("H: v"));
    list.SetLastVariantCounter(QStringLiteral("a"), 4);
    EXPECT_EQ(list.At(0).extraHeaders, QStringLiteral("H: v"));
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.FindFileName(QStringLiteral("a.jpg")), -1);
    EXPECT_EQ(list.LastVariantCounter(QStringLiteral("a")), 0u);
    EXPECT_EQ(list.Folder(), QStringLiteral("/tmp/x/"));
    // Index 0 is out of range here, and At must still return an entry with an empty name.
    EXPECT_TRUE(list.At(0).fileName.isEmpty());
}

TEST(PictureList, RenamingForgetsTheNumbering) {
    CPictureList list;
    list.Append(QString(), QStringLiteral("a.jpg"), QString());
    list.SetLastVariantCounter(QStringLiteral("a"), 4);
    list.SetFileName(0, QStringLiteral("A.JPG")); // same name for the search
    EXPECT_EQ(list.LastVariantCounter(QStringLiteral("a")), 4u);
    list.SetFileName(0, QStringLiteral("a.png"));
    EXPECT_EQ(list.LastVariantCounter(QStringLiteral("a")), 0u);
}

} // namespace
