/*
 * Pins down which integer texts are accepted and what happens to the rest. A table feeds
 * ParseInteger, which reports a bad text as an empty optional, and a separate test covers
 * StrToInt, which throws ConversionError instead.
 */
#include "preview/host_handle.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

namespace chronavia {
namespace {

struct HandleCase {
  const char* name;
  const char* text;
  std::optional<std::int32_t> value;
};

class ParseIntegerTest : public testing::TestWithParam<HandleCase> {};

TEST_P(ParseIntegerTest, AsTheHostWritesIt) {
  EXPECT_EQ(ParseInteger(GetParam().text), GetParam().value);
}

// Decimal values must fit the signed 32-bit range, but hex may use all 32 bits and wraps, so
// $FFFFFFFF is -1 while $100000000 is refused. Only leading spaces are skipped, and a sign comes
// before the prefix, as in -$10 for -16.
INSTANTIATE_TEST_SUITE_P(
    Table, ParseIntegerTest,
    testing::Values(
        HandleCase{"Decimal", "1234", 1234}, HandleCase{"LeadingSpaces", " 1234", 1234},
        HandleCase{"Negative", "-5", -5}, HandleCase{"Plus", "+7", 7},
        HandleCase{"Dollar", "$1F", 31}, HandleCase{"LowerX", "x1f", 31},
        HandleCase{"ZeroUpperX", "0X1F", 31}, HandleCase{"ZeroLowerX", "0x1e00003", 0x1e00003},
        HandleCase{"SignBeforeHex", "-$10", -16},
        HandleCase{"LargestDecimal", "2147483647", 2147483647},
        HandleCase{"SmallestDecimal", "-2147483648", INT32_MIN},
        HandleCase{"HexFillsAll32Bits", "$FFFFFFFF", -1}, HandleCase{"LeadingZeros", "000012", 12},
        HandleCase{"TrailingLetters", "12ab", std::nullopt},
        HandleCase{"TrailingSpace", "12 ", std::nullopt},
        HandleCase{"DecimalTooLarge", "2147483648", std::nullopt},
        HandleCase{"DecimalTooSmall", "-2147483649", std::nullopt},
        HandleCase{"HexTooLarge", "$100000000", std::nullopt},
        HandleCase{"Empty", "", std::nullopt}, HandleCase{"OnlySpaces", "   ", std::nullopt},
        HandleCase{"OnlySign", "-", std::nullopt}, HandleCase{"OnlyPrefix", "0x", std::nullopt},
        HandleCase{"SpaceAfterSign", "- 5", std::nullopt},
        HandleCase{"TabIsNoSpace", "\t5", std::nullopt},
        HandleCase{"HexDigitsInDecimal", "1f", std::nullopt},
        HandleCase{"ManyDigits", "99999999999999999999999", std::nullopt}),
    [](const auto& info) { return info.param.name; });

TEST(StrToIntTest, FailureNamesTheText) {
  try {
    StrToInt("12ab");
    FAIL() << "no error";
  } catch (const ConversionError& error) {
    // The message quotes the input unchanged and is UTF-8. The escape \xBC ends at the "l" because
    // that is no hex digit; a following letter from a to f would be taken into it.
    EXPECT_STREQ(error.what(), "'12ab' ist kein g\xC3\xBCltiger Integerwert");
  }
  EXPECT_THROW(StrToInt(""), ConversionError);
  EXPECT_EQ(StrToInt(" 1234"), 1234);
}

}  // namespace
}  // namespace chronavia
