#include "remote/ConfigExchange.h"

#include "util/HiddenTexts.h"

#include <QUrlQuery>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

struct AddressCase {
    const char* name;
    QString address;
    QString first;   // FirstRequestAddress(address, "tok")
    QString further; // FurtherRequestAddress(address, "kestrel_17", "tok")
};

void PrintTo(const AddressCase& c, std::ostream* out) {
    *out << c.name;
}

class RequestAddress : public ::testing::TestWithParam<AddressCase> {};

TEST_P(RequestAddress, JoinsKeysAndRewritesTheAddress) {
    const AddressCase& c = GetParam();
    EXPECT_EQ(FirstRequestAddress(c.address, u"tok"_s), c.first);
    EXPECT_EQ(FurtherRequestAddress(c.address, u"kestrel_17"_s, u"tok"_s), c.further);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RequestAddress,
    ::testing::Values(
        AddressCase{"NoQuery", u"http://h/config.htm"_s, u"http://h/config.htm?f=T&t=tok"_s,
                    u"http://h/config.php?f=T&t=tok&s=17"_s},
        AddressCase{"QueryAfterFirstCharacter", u"http://h/c.asp?v=2"_s,
                    u"http://h/c.asp?v=2&f=T&t=tok"_s, u"http://h/c.asp?v=2&f=T&t=tok&s=17"_s},
        AddressCase{"QuestionMarkFirstOnly", u"?x"_s, u"?x?f=T&t=tok"_s, u"?x?f=T&t=tok&s=17"_s},
        AddressCase{"HtmWithQueryBecomesPhp", u"http://h/a.htm?v=1"_s,
                    u"http://h/a.htm?v=1&f=T&t=tok"_s, u"http://h/a.php?v=1&f=T&t=tok&s=17"_s},
        AddressCase{"HtmlIsLeftAlone", u"http://h/a.html"_s, u"http://h/a.html?f=T&t=tok"_s,
                    u"http://h/a.html?f=T&t=tok&s=17"_s},
        AddressCase{"PlaceholderTakesTheRequestName", u"http://h/cfg/@NAME@/a_@NAME@.txt"_s,
                    u"http://h/cfg/@NAME@/a_@NAME@.txt?f=T&t=tok"_s,
                    u"http://h/cfg/kestrel_17/a_kestrel_17.txt?f=T&t=tok&s=17"_s}));

TEST(RequestAddress, TokenIsPercentEncodedSoTheRequestLineStaysValid) {
    const QString token = u"0.1234567890123456\n"_s;
    const QString address = FurtherRequestAddress(u"http://h/a.htm"_s, u"n"_s, token);
    EXPECT_FALSE(address.contains(u'\n'));
    EXPECT_EQ(QUrlQuery(address.section(u'?', 1)).queryItemValue(u"t"_s, QUrl::FullyDecoded),
              token);
    EXPECT_TRUE(FirstRequestAddress(u"http://h/"_s, u"a&b=c"_s).endsWith(u"t=a%26b%3Dc"_s));
}

TEST(RequestName, IsTheBaseJoinedWithTheEditionsSource) {
    EXPECT_EQ(ConfigRequestName(), u"kestrel_17"_s);
}

TEST(FurtherAddresses, BlockIsCutOutAndDeciphered) {
    const QString plain = u"http://a/x_@NAME@.htm^http://b/y.htm"_s;
    const QString answer =
        u"<html>[kcfg]\n"_s + CipherWithProgramKey(plain, true) + u"\n[/kcfg]</html>"_s;
    EXPECT_EQ(ReadFurtherAddresses(answer),
              QStringList({u"http://a/x_@NAME@.htm"_s, u"http://b/y.htm"_s}));
    EXPECT_TRUE(ReadFurtherAddresses(u"<html>no block</html>"_s).isEmpty());
    EXPECT_TRUE(ReadFurtherAddresses(u"[kcfg]"_s + CipherWithProgramKey(plain, true)).isEmpty());
}

TEST(Configuration, NamesMayBeMissingOrSingle) {
    QStringList items;
    QStringList names{u"old"_s};
    ASSERT_TRUE(ReadConfiguration(u"[items]0|1|2|3|4|5|6[/items]"_s, items, names));
    EXPECT_EQ(items.size(), 7);
    EXPECT_TRUE(names.isEmpty());
    ASSERT_TRUE(
        ReadConfiguration(u"[items]||||||[/items][names]Instagram[/names]"_s, items, names));
    EXPECT_EQ(names, QStringList{u"Instagram"_s});
}

TEST(Configuration, RejectedAnswerLeavesTheListsAlone) {
    QStringList items{u"kept"_s};
    QStringList names{u"kept"_s};
    EXPECT_FALSE(ReadConfiguration(u"[items]0|1|2|3|4|5|6"_s, items, names)); // no end marker
    EXPECT_FALSE(ReadConfiguration(u"[names]a|b[/names]"_s, items, names));
    EXPECT_EQ(items, QStringList{u"kept"_s});
    EXPECT_EQ(names, QStringList{u"kept"_s});
}
