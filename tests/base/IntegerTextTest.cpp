/*
 * Checks how text becomes a signed 32-bit number, or nothing when the text as a whole is not one.
 * Leading spaces and one sign may come before the digits, which are decimal, or hexadecimal after
 * a dollar sign; "0x" is taken only at the very start. Three tables feed the one parameterised
 * test, and two plain tests add an embedded NUL and the way back from value to text.
 */
#include "platform/base/IntegerText.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace {

using platform::parseInteger;

struct IntegerCase {
    const char* text;
    // Empty for text that must be refused, which keeps a refusal apart from the number 0.
    std::optional<std::int32_t> expected;
};

constexpr auto Max = std::numeric_limits<std::int32_t>::max();
constexpr auto Min = std::numeric_limits<std::int32_t>::min();

class IntegerTextTest : public testing::TestWithParam<IntegerCase> {};

TEST_P(IntegerTextTest, ConvertsByTheOldRules)
{
    // The quotes in the message make leading and trailing spaces visible.
    EXPECT_EQ(parseInteger(GetParam().text), GetParam().expected) << '"' << GetParam().text << '"';
}

// The limit is on the value, not on the length: many leading zeros before 12 do no harm, while one
// step past either end, 2147483648 or -2147483649, is refused.
INSTANTIATE_TEST_SUITE_P(Decimal, IntegerTextTest,
                         testing::Values(IntegerCase{"10", 10}, IntegerCase{"0", 0}, IntegerCase{"007", 7},
                                         IntegerCase{"+5", 5}, IntegerCase{"-5", -5}, IntegerCase{"   7", 7},
                                         IntegerCase{" -7", -7}, IntegerCase{"2147483647", Max},
                                         IntegerCase{"-2147483648", Min}, IntegerCase{"00000000000000000000012", 12},
                                         IntegerCase{"2147483648", std::nullopt},
                                         IntegerCase{"-2147483649", std::nullopt},
                                         IntegerCase{"99999999999999999999", std::nullopt}));

// The digits are a 32-bit pattern, so $FFFFFFFF is -1. A minus sign negates that pattern:
// -$FFFFFFFF is 1, and -$80000000 wraps round to the minimum again. Here the length does count:
// eight digits are accepted, but $000000001 has nine and is refused although its value is 1.
INSTANTIATE_TEST_SUITE_P(Hexadecimal, IntegerTextTest,
                         testing::Values(IntegerCase{"$0A", 10}, IntegerCase{"0x0A", 10}, IntegerCase{"0X0a", 10},
                                         IntegerCase{"$ff", 255}, IntegerCase{"$FFFFFFFF", -1},
                                         IntegerCase{"$7FFFFFFF", Max}, IntegerCase{"$80000000", Min},
                                         IntegerCase{"-$1", -1}, IntegerCase{"-$FFFFFFFF", 1},
                                         IntegerCase{"-$80000000", Min}, IntegerCase{"+$10", 16},
                                         IntegerCase{" $10", 16}, IntegerCase{"$00000001", 1},
                                         IntegerCase{"0x", std::nullopt}, IntegerCase{"$", std::nullopt},
                                         IntegerCase{"$000000001", std::nullopt}, IntegerCase{"$G", std::nullopt},
                                         // Only the first two characters may spell "0x".
                                         IntegerCase{" 0x0A", std::nullopt}, IntegerCase{"-0x0A", std::nullopt},
                                         IntegerCase{"0x-1", std::nullopt}, IntegerCase{"0x$1", std::nullopt},
                                         IntegerCase{"00x1", std::nullopt}));

// Spaces may lead but not follow, nor stand between sign and digits, and a tab is not taken as a
// space.
INSTANTIATE_TEST_SUITE_P(NotNumbers, IntegerTextTest,
                         testing::Values(IntegerCase{"", std::nullopt}, IntegerCase{" ", std::nullopt},
                                         IntegerCase{"+", std::nullopt}, IntegerCase{"-", std::nullopt},
                                         IntegerCase{"10s", std::nullopt}, IntegerCase{"7 ", std::nullopt},
                                         IntegerCase{"\t7", std::nullopt}, IntegerCase{"--7", std::nullopt},
                                         IntegerCase{"+-7", std::nullopt}, IntegerCase{"- 7", std::nullopt},
                                         IntegerCase{"1e3", std::nullopt}, IntegerCase{"1.0", std::nullopt},
                                         IntegerCase{"$1 ", std::nullopt}, IntegerCase{"yes", std::nullopt}));

TEST(IntegerText, StopsAtAnEmbeddedNul)
{
    // The length 4 carries the NUL and the 3 into the view, which would otherwise end after "12".
    // The literal is split so that \0 and 3 are not read as one octal escape. The answer is a
    // refusal, not 12.
    EXPECT_EQ(parseInteger(std::string_view("12\0"
                                            "3",
                                            4)),
              std::nullopt);
}

TEST(IntegerText, EveryDecimalTextOfAValueReadsBack)
{
    for (const std::int64_t value : {std::int64_t{Min}, std::int64_t{-1}, std::int64_t{0}, std::int64_t{1},
                                     std::int64_t{16711680}, std::int64_t{Max}}) {
        // An empty result equals no value, so a refusal fails here too.
        EXPECT_EQ(parseInteger(std::to_string(value)), value);
    }
}

} // namespace
