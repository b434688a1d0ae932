/*
 * Checks ReadDuration, which turns text such as "1h30m" into seconds, or into nullopt when the
 * form is wrong or the total lies outside the given bounds. A single table holds accepted and
 * refused texts, all read with the same bounds.
 */
#include "cli/duration.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>

namespace chronavia {
namespace {

using std::chrono::seconds;

// Both bounds are inclusive: "1s" and "24h" are accepted, "0s" and "24h1s" are not.
constexpr seconds kLow{1};
constexpr seconds kHigh{24 * 3600};

// An expected value of nullopt means that the text is refused.
struct DurationCase {
  const char* name;
  const char* text;
  std::optional<seconds> expected;
};

class DurationTest : public testing::TestWithParam<DurationCase> {};

TEST_P(DurationTest, Reads) {
  EXPECT_EQ(ReadDuration(GetParam().text, kLow, kHigh), GetParam().expected);
}

// Units run from hours to seconds, each at most once, and may be skipped: "1h2m3s" is 3600 + 120 +
// 3 = 3723. The lower bound applies to the total, not to each part, so "0h1s" passes. The twenty
// nines exceed 64 bits, and 1000000000h is 3.6 million million seconds, beyond 32 bits; both must
// give nullopt rather than a wrapped number.
INSTANTIATE_TEST_SUITE_P(
    Table, DurationTest,
    testing::Values(
        DurationCase{"Seconds", "30s", seconds{30}}, DurationCase{"Minutes", "5m", seconds{300}},
        DurationCase{"Hour", "1h", seconds{3600}}, DurationCase{"Combined", "1h30m", seconds{5400}},
        DurationCase{"AllUnits", "1h2m3s", seconds{3723}},
        DurationCase{"UnitsSkipped", "2h5s", seconds{7205}},
        DurationCase{"LeadingZeros", "0010m", seconds{600}},
        DurationCase{"Lowest", "1s", seconds{1}}, DurationCase{"Highest", "24h", seconds{86400}},
        DurationCase{"HighestInSeconds", "86400s", seconds{86400}},
        DurationCase{"ZeroParts", "0h1s", seconds{1}},
        DurationCase{"BelowLowest", "0s", std::nullopt},
        DurationCase{"AboveHighest", "24h1s", std::nullopt},
        DurationCase{"HugeNumber", "99999999999999999999s", std::nullopt},
        DurationCase{"LargestPartTimesHours", "1000000000h", std::nullopt},
        DurationCase{"NoUnit", "600", std::nullopt}, DurationCase{"NoNumber", "m", std::nullopt},
        DurationCase{"Empty", "", std::nullopt},
        DurationCase{"UnitsOutOfOrder", "30s1m", std::nullopt},
        DurationCase{"UnitTwice", "1m1m", std::nullopt},
        DurationCase{"UpperCase", "5M", std::nullopt}, DurationCase{"Sign", "-5m", std::nullopt},
        DurationCase{"Blank", "5 m", std::nullopt}, DurationCase{"Fraction", "1.5m", std::nullopt},
        DurationCase{"OtherUnit", "1d", std::nullopt}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace chronavia
