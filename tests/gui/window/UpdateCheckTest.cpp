// The update check's comparison of the announced version with the program's.
#include "remote/UpdateCheck.h"

#include <gtest/gtest.h>

namespace {

struct ST_VERSIONCASE {
    const char* name;
    QString item0;
    bool newer;
};

class UpdateCheckTest : public ::testing::TestWithParam<ST_VERSIONCASE> {};

// IsNewerVersion is given just the announced text, so each expectation rests on the program's own
// label being 14.09.25.01.
TEST_P(UpdateCheckTest, ComparesTheLabelsCodeUnitByCodeUnit) {
    EXPECT_EQ(IsNewerVersion(GetParam().item0), GetParam().newer);
}

INSTANTIATE_TEST_SUITE_P(
    Versions, UpdateCheckTest,
    ::testing::Values(ST_VERSIONCASE{"NextBuild", QStringLiteral("14.09.25.02"), true},
                      ST_VERSIONCASE{"SameWithComment", QStringLiteral("14.09.25.01#x"), false},
                      ST_VERSIONCASE{"Same", QStringLiteral("14.09.25.01"), false},
                      ST_VERSIONCASE{"ShortFieldSortsAfter", QStringLiteral("14.09.25.1"), true},
                      ST_VERSIONCASE{"NineSortsAfterOne", QStringLiteral("9.0"), true},
                      ST_VERSIONCASE{"Older", QStringLiteral("14.09.24.99"), false},
                      ST_VERSIONCASE{"Empty", QString(), false},
                      ST_VERSIONCASE{"CommentOnly", QStringLiteral("#99"), false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UpdateCheckTest, LabelAndStatusLine) {
    EXPECT_EQ(GetVersionLabel(), QStringLiteral("版本号：14.09.25.01"));
    // The two numbers are joined by an underscore after a tab, in the order they are passed.
    EXPECT_EQ(UpToDateStatusLine(QStringLiteral("最新"), 1, 0),
              QStringLiteral("最新\tSrv Info:1_0"));
}

} // namespace
