/*
 * Checks XORM, which scrambles a range of a string in place with a repeating key and restores it
 * when called again with the same arguments. The tests rely on its contract: both ends of the
 * range are included, 0 means done, and -1 means refused with the text untouched.
 */
#include "Classes/app/CookEncrytionUtil.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// One call that must be refused; end is the index of the last character, not one past it.
struct Refusal {
    const char* name;
    std::string text;
    int start;
    int end;
    std::string key;
};

class XormRefusal : public testing::TestWithParam<Refusal> {};

TEST_P(XormRefusal, ReturnsMinusOneAndLeavesTheTextAlone) {
    Refusal c = GetParam();
    std::string text = c.text;
    EXPECT_EQ(CookEncrytionUtil::XORM(text, c.start, c.end, c.key), -1);
    EXPECT_EQ(text, c.text);
}

// For the four characters of "1234" the last allowed end is 3, so 4 is refused. Taking length - 1
// of an empty text gives the end -1, which is refused as well.
INSTANTIATE_TEST_SUITE_P(Cases, XormRefusal,
                         testing::Values(Refusal{"NegativeStart", "1234", -1, 3, "abcde"},
                                         Refusal{"EndAtLength", "1234", 0, 4, "abcde"},
                                         Refusal{"EmptyTextWholeLength", "", 0, -1, "abcde"},
                                         Refusal{"NegativeEndIsHugeUnsigned", "1234", 0, -2, "abcde"},
                                         Refusal{"StartAfterEnd", "1234", 3, 2, "abcde"},
                                         Refusal{"EmptyKey", "1234", 0, 3, ""}),
                         [](const testing::TestParamInfo<Refusal>& info) {
                             return std::string(info.param.name);
                         });

// Digits and the minus sign lie in 0x20-0x3F and the key's small letters in 0x60-0x7F, so each
// result falls in 0x40-0x5F: '1' ^ 'q' is 0x31 ^ 0x71 = 0x40. The longer numbers also run past the
// key's five characters.
TEST(Xorm, RoundTripsAndStoresNoDigit) {
    const std::string key = "qmzrv";
    for (std::string original : {"1234", "-42", "0", "2147483647", "-2147483648"}) {
        std::string text = original;
        ASSERT_EQ(CookEncrytionUtil::XORM(text, 0, static_cast<int>(text.size()) - 1, key), 0);
        for (char c : text) {
            EXPECT_FALSE(c >= '0' && c <= '9') << original << " scrambled to " << text;
            EXPECT_GE(static_cast<unsigned char>(c), 0x40) << original;
            EXPECT_LE(static_cast<unsigned char>(c), 0x5F) << original;
        }
        ASSERT_EQ(CookEncrytionUtil::XORM(text, 0, static_cast<int>(text.size()) - 1, key), 0);
        EXPECT_EQ(text, original);
    }
}

// The key is counted from start, not from the beginning of the text: 'A' at index 2 takes the
// first key character, and so does 'D' three places later.
TEST(Xorm, XorsWithTheKeyRepeatedFromStart) {
    std::string text = "xxABCDEFG";
    ASSERT_EQ(CookEncrytionUtil::XORM(text, 2, 8, std::string("\x01\x02\x03", 3)), 0);
    EXPECT_EQ(text, std::string("xx") + char('A' ^ 1) + char('B' ^ 2) + char('C' ^ 3) + char('D' ^ 1) +
                        char('E' ^ 2) + char('F' ^ 3) + char('G' ^ 1));
}

TEST(Xorm, CharacterEqualToItsKeyCharacterStaysInBothDirections) {
    // Position 1 holds 'm', the key's second character: XOR would give the zero byte.
    std::string text = "1m3";
    ASSERT_EQ(CookEncrytionUtil::XORM(text, 0, 2, "qmzrv"), 0);
    EXPECT_EQ(text[1], 'm');
    // The kept character equals its key character again on the second pass, so it is kept again
    // and the text comes back whole.
    ASSERT_EQ(CookEncrytionUtil::XORM(text, 0, 2, "qmzrv"), 0);
    EXPECT_EQ(text, "1m3");
}

// With the range 2 to 3, '3' ^ 'q' gives 'B' and '4' ^ 'm' gives 'Y', so the text becomes
// "12BY56".
TEST(Xorm, OnlyTheRangeChanges) {
    std::string text = "123456";
    ASSERT_EQ(CookEncrytionUtil::XORM(text, 2, 3, "qmzrv"), 0);
    EXPECT_EQ(text.substr(0, 2), "12");
    EXPECT_EQ(text.substr(4), "56");
    EXPECT_NE(text.substr(2, 2), "34");
}

}  // namespace
