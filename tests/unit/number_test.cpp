/*
 * Checks ReadNumber against a table: each row gives a text, the lowest and highest value allowed,
 * and the number expected back. The limits themselves are allowed, and a refused text gives an
 * empty optional, which a caller can tell apart from a 0 that was read.
 */
#include "cli/number.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

namespace chronavia {
namespace {

struct NumberCase {
  const char* name;
  const char* text;
  std::int32_t low;
  std::int32_t high;
  std::optional<std::int32_t> value;
};

class ReadNumberTest : public testing::TestWithParam<NumberCase> {};

TEST_P(ReadNumberTest, DigitsOnlyWithinTheLimits) {
  EXPECT_EQ(ReadNumber(GetParam().text, GetParam().low, GetParam().high), GetParam().value);
}

// Rows refused for their form have limits that the number itself would meet, so the form alone
// decides: -5 lies within -10 to 10, and 0x32 is 50. WrapsTo50 is 2^32 + 50, which 32-bit
// arithmetic without an overflow check would take for 50 and accept.
INSTANTIATE_TEST_SUITE_P(
    Table, ReadNumberTest,
    testing::Values(NumberCase{"Lowest", "30", 30, 100, 30},
                    NumberCase{"Highest", "100", 30, 100, 100},
                    NumberCase{"BelowTheLowest", "29", 30, 100, std::nullopt},
                    NumberCase{"AboveTheHighest", "101", 30, 100, std::nullopt},
                    NumberCase{"Zero", "0", 0, 999, 0},
                    NumberCase{"LeadingZeros", "000000000000050", 30, 100, 50},
                    NumberCase{"Empty", "", 0, 100, std::nullopt},
                    NumberCase{"Minus", "-5", -10, 10, std::nullopt},
                    NumberCase{"Plus", "+50", 30, 100, std::nullopt},
                    NumberCase{"LeadingBlank", " 50", 30, 100, std::nullopt},
                    NumberCase{"TrailingBlank", "50 ", 30, 100, std::nullopt},
                    NumberCase{"Unit", "50%", 30, 100, std::nullopt},
                    NumberCase{"Hexadecimal", "0x32", 0, 100, std::nullopt},
                    NumberCase{"Fraction", "50.0", 30, 100, std::nullopt},
                    NumberCase{"LargestInt", "2147483647", 0, INT32_MAX, INT32_MAX},
                    NumberCase{"PastInt", "2147483648", 0, INT32_MAX, std::nullopt},
                    NumberCase{"WrapsTo50", "4294967346", 30, 100, std::nullopt},
                    NumberCase{"Huge", "99999999999999999999999999999", 0, INT32_MAX,
                               std::nullopt}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace chronavia
