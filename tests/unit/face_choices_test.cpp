/*
 * Checks how the user's choices about the face become drawing options, and how the burn-in shift
 * moves the face over time. The option tests begin with SetDefaultOptions; comparing the whole
 * Toption also catches a stray change to another setting. The walk test advances a local time
 * minute by minute and holds the offsets to a closed diamond.
 */
#include "saver/face_choices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "clock/options.h"
#include "saver/burn_in_shift.h"

namespace chronavia {
namespace {

TEST(ApplyFaceChoicesTest, NothingChosenKeepsTheDefaults) {
  Toption defaults;
  SetDefaultOptions(defaults);
  Toption options = defaults;
  ApplyFaceChoices({}, options);
  EXPECT_EQ(options, defaults);
}

TEST(ApplyFaceChoicesTest, EachChoiceChangesItsSetting) {
  Toption defaults;
  SetDefaultOptions(defaults);
  Toption options = defaults;
  ApplyFaceChoices({.NoSecondHand = true,
                    .Sweep = true,
                    .NoNumbers = true,
                    .NoDate = true,
                    .SizePercent = 45,
                    .Shift = true,
                    .EveryMonitor = true},
                   options);
  // Sweep clears DiscreteSeconds, while Shift and EveryMonitor leave no trace in the options, so
  // seven choices change four fields.
  Toption expected = defaults;
  expected.Display.ShowSecondHand = false;
  expected.Display.DiscreteSeconds = false;
  expected.Display.ShowNumbers = false;
  expected.Display.ShowDate = false;
  // The size is the layout's: the settings keep the full size, and with it the margin.
  EXPECT_EQ(options, expected);

  options = defaults;
  ApplyFaceChoices({.Digital = true}, options);
  EXPECT_EQ(options.Display.ClockKind, 1);
  EXPECT_FALSE(options.Display.ClockFontName.empty());
  EXPECT_GT(options.Display.DigitalWidthPercent, 0);
}

// The guard's walk on screens of these heights: how far it reaches.
class BurnInShiftTest : public testing::TestWithParam<std::int32_t> {};

TEST_P(BurnInShiftTest, SmallStepsRoundAClosedPathNearTheCentre) {
  const std::int32_t height = GetParam();
  const std::int32_t reach = std::max(1, height / 100);
  // From 22:00 on the last day of a year, across midnight and into the next year.
  LocalTime time{2004, 12, 31, 22, 0, 0, 0};
  // Handles a single midnight, which is enough: the longest run, 284 minutes at height 2160, ends
  // at 02:44.
  const auto next = [&time] {
    if (++time.Minute < 60) return;
    time.Minute = 0;
    if (++time.Hour < 24) return;
    time = {2005, 1, 1, 0, 0, 0, 0};
  };
  const Point first = BurnInShift(time, BurnInReach(height));
  Point last = first;
  std::vector<Point> seen{first};
  // Runs at least 204 minutes, so midnight, 120 minutes in, is crossed at each height. At 2160 the
  // path has 84 places, which do not divide 1440: a walk counted from the minute of the day alone
  // would jump there.
  for (int minute = 1; minute <= 4 * reach + 200; ++minute) {
    next();
    const Point shift = BurnInShift(time, BurnInReach(height));
    EXPECT_EQ(std::abs(shift.X) + std::abs(shift.Y), reach) << minute;
    EXPECT_EQ(std::abs(shift.X - last.X), 1) << minute;
    EXPECT_EQ(std::abs(shift.Y - last.Y), 1) << minute;
    if (minute == 4 * reach) {
      EXPECT_EQ(shift, first) << "the path is closed";
    }
    if (minute < 4 * reach) seen.push_back(shift);
    last = shift;
  }
  // Round the whole diamond, each place once.
  std::sort(seen.begin(), seen.end(),
            [](Point a, Point b) { return std::pair(a.X, a.Y) < std::pair(b.X, b.Y); });
  EXPECT_EQ(std::adjacent_find(seen.begin(), seen.end()), seen.end());
  EXPECT_EQ(seen.size(), static_cast<std::size_t>(4 * reach));
}

// Heights 1, 99 and 100 have a reach of 1, 1080 has 10 and 2160 has 21.
INSTANTIATE_TEST_SUITE_P(Heights, BurnInShiftTest, testing::Values(1, 99, 100, 1080, 2160));

}  // namespace
}  // namespace chronavia
