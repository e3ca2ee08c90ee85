/*
 * Checks the two text helpers, split and toInt, on tables of cases, and the life of the shared
 * instance. split is called through that instance, while toInt is static and needs none.
 */
#include "Classes/data/CookStringUtil.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

struct SplitCase {
    const char* name;
    std::string text;
    std::string delimiter;
    std::vector<std::string> pieces;
};

// Cutting goes on while the piece before the next delimiter is not empty; what is left is then
// added whole unless it is empty. "1;;3" gives "1", then the rest ";3" starts with a delimiter and
// is kept as it is. "a;b;" leaves an empty rest, which is dropped.
class StringUtilSplit : public testing::TestWithParam<SplitCase> {};

TEST_P(StringUtilSplit, CutsAtTheDelimiterAndStopsAtAnEmptyPiece) {
    EXPECT_EQ(CookStringUtil::shareStringUtil()->split(GetParam().text, GetParam().delimiter),
              GetParam().pieces);
}

INSTANTIATE_TEST_SUITE_P(Cases, StringUtilSplit,
                         testing::Values(SplitCase{"ScoreColour", "255;128;0", ";", {"255", "128", "0"}},
                                         SplitCase{"LeadingDelimiterStopsAtOnce", ";5", ";", {";5"}},
                                         SplitCase{"EmptyPieceEndsTheCutting", "1;;3", ";", {"1", ";3"}},
                                         SplitCase{"TrailingDelimiterIsDropped", "a;b;", ";", {"a", "b"}},
                                         SplitCase{"EmptyTextGivesNothing", "", ";", {}},
                                         SplitCase{"NoDelimiterGivesTheWholeText", "Move", ",", {"Move"}},
                                         SplitCase{"AreaList", "Move,Target", ",", {"Move", "Target"}}),
                         [](const testing::TestParamInfo<SplitCase>& info) {
                             return std::string(info.param.name);
                         });

struct IntCase {
    const char* name;
    std::string text;
    int value;
};

// Leading blanks are skipped and reading stops at the first character that is not a digit, so
// "60coins" gives 60. Without digits the result is 0, which callers cannot tell from a real "0".
// Numbers beyond the int range stop at its ends.
class StringUtilToInt : public testing::TestWithParam<IntCase> {};

TEST_P(StringUtilToInt, ReadsTheLeadingDigits) {
    EXPECT_EQ(CookStringUtil::toInt(GetParam().text), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(Cases, StringUtilToInt,
                         testing::Values(IntCase{"Plain", "120", 120}, IntCase{"Negative", "-1", -1},
                                         IntCase{"TrailingText", "60coins", 60},
                                         IntCase{"NoDigits", "abc", 0}, IntCase{"Empty", "", 0},
                                         IntCase{"LeadingBlanks", "  7", 7},
                                         IntCase{"TooLargeIsClamped", "99999999999999999999", INT_MAX},
                                         IntCase{"TooSmallIsClamped", "-99999999999999999999", INT_MIN}),
                         [](const testing::TestParamInfo<IntCase>& info) {
                             return std::string(info.param.name);
                         });

// After the first destroyInstance, `first` dangles. The new pointer is compared with null and not
// with `first`, because the new object may get the same address.
TEST(StringUtil, TheSharedInstanceCanBeDestroyedAndMadeAgain) {
    CookStringUtil* first = CookStringUtil::shareStringUtil();
    EXPECT_EQ(first, CookStringUtil::shareStringUtil());
    CookStringUtil::destroyInstance();
    EXPECT_NE(CookStringUtil::shareStringUtil(), nullptr);
    CookStringUtil::destroyInstance();
}

}  // namespace
