/*
 * Checks that text is read as a number only when the whole of it is one, for double, int and
 * unsigned 64-bit targets. Each decimal case goes through two parsers, which must accept the same
 * texts and give the same values.
 */
#include "engine/base/NumberText.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using engine::parseNumber;

// Settings and scripts read the same numbers on every platform, and nothing but a number.
TEST(NumberText, TakesWholeDecimalNumbersOnly) {
    struct Case {
        const char* text;
        bool ok;
        double value;
    };
    const Case cases[] = {{"0.5", true, 0.5},  {"-2.25", true, -2.25}, {"60", true, 60},   {"1e2", true, 100},
                          {".5", true, 0.5},   {"", false, 0},         {" 1", false, 0},   {"1 ", false, 0},
                          {"+1", false, 0},    {"0x10", false, 0},     {"1.5s", false, 0}, {"-", false, 0},
                          {"1e999", false, 0}, {"abc", false, 0}};
    for (const Case& c : cases) {
        double value = -1, byStrtod = -1;
        EXPECT_EQ(parseNumber(c.text, value), c.ok) << "'" << c.text << "'";
        // The browser build's way reads the same texts alike.
        EXPECT_EQ(engine::parseDecimalByStrtod(c.text, byStrtod), c.ok) << "'" << c.text << "'";
        if (c.ok) {
            EXPECT_DOUBLE_EQ(value, c.value) << c.text;
            // Compared exactly, while the table check above allows a few units of rounding: the
            // two parsers may not differ even in the last bit.
            EXPECT_EQ(byStrtod, value) << c.text;
        }
    }
    int whole = 0;
    EXPECT_TRUE(parseNumber("-42", whole));
    EXPECT_EQ(whole, -42);
    EXPECT_FALSE(parseNumber("4.2", whole));
    EXPECT_FALSE(parseNumber("99999999999", whole)) << "beyond an int";
    std::uint64_t seed = 0;
    // This is 2^64 - 1, the largest value that fits; "-1" below must be refused, not wrapped round
    // to it.
    EXPECT_TRUE(parseNumber("18446744073709551615", seed));
    EXPECT_FALSE(parseNumber("-1", seed));
}

}  // namespace
