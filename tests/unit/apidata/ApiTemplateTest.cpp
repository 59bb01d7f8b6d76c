// The placeholder form of tests/data/api, and every answer file filled as the
// demo server fills it.
#include "ApiTemplate.h"

#include "ApiAnswerSet.h"

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QJsonDocument>

namespace {

QByteArray Include(const QString& name) {
    if (name == QStringLiteral("part"))
        return "<{{name}}>";
    if (name == QStringLiteral("self"))
        return "{{>self}}";
    return {};
}

CTemplateValues Sample() {
    CTemplateValues values;
    values.Set(QStringLiteral("name"), QStringLiteral("acct"))
        .Set(QStringLiteral("caption"), QStringLiteral("日落 / \"sunset\"\n😀"))
        .Set(QStringLiteral("empty"), QString());
    values.Add(QStringLiteral("items")).Set(QStringLiteral("id"), QStringLiteral("1"));
    values.Add(QStringLiteral("items"))
        .Set(QStringLiteral("id"), QStringLiteral("2"))
        .Set(QStringLiteral("name"), QStringLiteral("inner"));
    values.DeclareList(QStringLiteral("none"));
    return values;
}

struct ST_FILLCASE {
    const char* text;
    const char* filled;
    bool fails;
};

class TemplateFill : public ::testing::TestWithParam<ST_FILLCASE> {};

TEST_P(TemplateFill, FillsAsDescribed) {
    QString error;
    const QByteArray filled = FillTemplate(GetParam().text, Sample(), Include, &error);
    EXPECT_EQ(filled.toStdString(), GetParam().filled);
    EXPECT_EQ(!error.isEmpty(), GetParam().fails) << error.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TemplateFill,
    ::testing::Values(ST_FILLCASE{"{\"a\":\"{{name}}\"}", "{\"a\":\"acct\"}", false},
                      // The legacy pages' escaping: ASCII only, \/ for slashes, surrogate pairs.
                      ST_FILLCASE{"{{caption:ascii}}",
                                  "\\u65e5\\u843d \\/ \\\"sunset\\\"\\n\\ud83d\\ude00", false},
                      // The web API's: UTF-8 as it is, quotes and controls escaped.
                      ST_FILLCASE{"{{caption:json}}", "日落 / \\\"sunset\\\"\\n😀", false},
                      ST_FILLCASE{"{{caption:xml}}", "", true},
                      // List entries joined as array members; an entry's values come first.
                      ST_FILLCASE{"[{{#items}}{\"id\":{{id}},\"n\":\"{{name}}\"}{{/items}}]",
                                  "[{\"id\":1,\"n\":\"acct\"},{\"id\":2,\"n\":\"inner\"}]", false},
                      ST_FILLCASE{"[{{#none}}x{{/none}}]", "[]", false},
                      ST_FILLCASE{"{{?name}}set{{/name}}{{^name}}unset{{/name}}", "set", false},
                      ST_FILLCASE{"{{?empty}}set{{/empty}}{{^empty}}unset{{/empty}}", "unset",
                                  false},
                      ST_FILLCASE{"{{?none}}set{{/none}}{{^none}}unset{{/none}}", "unset", false},
                      ST_FILLCASE{"{{#items}}{{?id}}({{id}}){{/id}}{{/items}}", "(1),(2)", false},
                      ST_FILLCASE{"a{{>part}}b", "a<acct>b", false},
                      // Mistakes are named, and a file including itself ends.
                      ST_FILLCASE{"a{{missing}}b", "ab", true},
                      ST_FILLCASE{"{{#missing}}x{{/missing}}", "", true},
                      ST_FILLCASE{"{{?name}}open", "", true}, ST_FILLCASE{"{{>nothing}}", "", true},
                      ST_FILLCASE{"{{>self}}", "", true}));

// Every value a set's answers use, as the demo server gives them.
CTemplateValues FullValues() {
    CTemplateValues values;
    for (const char* name : {"account", "user_id", "full_name", "profile_pic_url", "item_count",
                             "csrftoken", "lsd", "fb_dtsg", "pics"})
        values.Set(QString::fromLatin1(name), QStringLiteral("1"));
    // Item fragments are filled on their own too, so the item's values stand
    // at the top as well.
    CTemplateValues item;
    for (const char* name :
         {"pk", "id", "code", "taken_at", "likes", "full_url", "low_url", "has_caption", "caption",
          "caption_pk", "page_standard_url", "page_low_url", "page_thumbnail_url"})
        item.Set(QString::fromLatin1(name), QStringLiteral("1"));
    values.Merge(item);
    values.Add(QStringLiteral("items")).Merge(item);
    values.Set(QStringLiteral("num_results"), QStringLiteral("1"))
        .Set(QStringLiteral("more_available"), QStringLiteral("true"))
        .Set(QStringLiteral("next_cursor"), QStringLiteral("1_1"));
    return values;
}

// The files ship inside the programs: a typo shows here, not as a puzzling answer.
TEST(ApiDataFiles, EveryJsonAnswerFillsToJson) {
    int files = 0;
    QDirIterator it(QStringLiteral(":/apidata"), QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (!path.endsWith(QStringLiteral(".json")))
            continue;
        ++files;
        const QString name = path.mid(QStringLiteral(":/apidata/").size());
        QString error;
        const QByteArray filled = FillTemplate(
            ReadApiDataFile(name), FullValues(),
            [](const QString& included) { return ReadApiDataFile(included); }, &error);
        EXPECT_TRUE(error.isEmpty()) << name.toStdString() << ": " << error.toStdString();
        QJsonParseError parse{};
        QJsonDocument::fromJson(filled, &parse);
        EXPECT_EQ(parse.error, QJsonParseError::NoError)
            << name.toStdString() << ": " << parse.errorString().toStdString() << " in "
            << filled.toStdString();
    }
    EXPECT_GT(files, 10);
}

} // namespace
