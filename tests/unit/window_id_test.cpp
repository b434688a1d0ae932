/*
 * Runs ReadWindowId over a table of texts, each paired with the id it must yield or with nullopt
 * where it must be refused. Both results are optionals, so one comparison covers acceptance and
 * refusal, and a refused text cannot pass by yielding 0.
 */
#include "cli/window_id.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

namespace chronavia {
namespace {

struct WindowCase {
  const char* name;
  const char* text;
  std::optional<std::uint32_t> id;
};

class ReadWindowIdTest : public testing::TestWithParam<WindowCase> {};

TEST_P(ReadWindowIdTest, AsTheDaemonsPassIt) {
  EXPECT_EQ(ReadWindowId(GetParam().text), GetParam().id);
}

// The last argument turns each name into the test's suffix, so names must be unique and free of
// spaces and punctuation. Hexadecimal and Decimal are the same id: 0x1a00005 is 27262976 + 5 =
// 27262981. Huge ends in the digits of that id, so a parser that wrapped at 32 or 64 bits would
// wrongly accept it.
INSTANTIATE_TEST_SUITE_P(
    Table, ReadWindowIdTest,
    testing::Values(
        // XScreenSaver's hexadecimal, the decimal of MATE's and xsecurelock's.
        WindowCase{"Hexadecimal", "0x1a00005", 0x1a00005u},
        WindowCase{"UpperCase", "0X1A00005", 0x1a00005u},
        WindowCase{"Decimal", "27262981", 27262981u}, WindowCase{"One", "1", 1u},
        WindowCase{"Largest", "0x1fffffff", 0x1fffffffu},
        WindowCase{"LargestDecimal", "536870911", 0x1fffffffu},
        // X window ids have 29 bits.
        WindowCase{"Beyond29Bits", "0x20000000", std::nullopt},
        WindowCase{"BeyondDecimal", "536870912", std::nullopt},
        WindowCase{"HighBitsSet", "0x7fffff01", std::nullopt},
        WindowCase{"Huge", "0x1000000000000001a00005", std::nullopt},
        WindowCase{"Zero", "0", std::nullopt}, WindowCase{"HexZero", "0x0", std::nullopt},
        WindowCase{"Negative", "-5", std::nullopt}, WindowCase{"Plus", "+5", std::nullopt},
        WindowCase{"Dollar", "$1F", std::nullopt}, WindowCase{"BareX", "x1F", std::nullopt},
        WindowCase{"PrefixOnly", "0x", std::nullopt}, WindowCase{"Empty", "", std::nullopt},
        WindowCase{"Blank", " 0x1a00005", std::nullopt},
        WindowCase{"Trailing", "0x1a00005 ", std::nullopt},
        WindowCase{"NoNumber", "abc", std::nullopt},
        WindowCase{"HexDigitsInDecimal", "12ab", std::nullopt}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace chronavia
