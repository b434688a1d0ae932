/*
 * Follows the user's choices from the command line to their effect. ParseSaverChoices turns
 * arguments into a FaceChoices or, at a bad value, a FaceOptionError, and ApplyFaceChoices writes
 * the choices into settings that SetDefaultOptions has filled before. The last test walks
 * BurnInShift minute by minute to see that the face's offset circles the centre and comes back.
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

// Takes the arguments by value, so a const table row can be passed and the parser still gets a
// modifiable vector.
std::variant<FaceChoices, FaceOptionError> Parse(std::vector<std::string> args) {
  return ParseSaverChoices(args);
}

// The expected choices are compared whole, so a field that a row does not name must have kept its
// default.
struct ChoicesCase {
  const char* name;
  std::vector<std::string> args;
  FaceChoices expected;
};

class SaverChoicesTest : public testing::TestWithParam<ChoicesCase> {};

TEST_P(SaverChoicesTest, ReadBehindTheModeArgument) {
  const auto parsed = Parse(GetParam().args);
  // Stops here on a refusal, because std::get on the wrong alternative would throw.
  ASSERT_TRUE(std::holds_alternative<FaceChoices>(parsed));
  EXPECT_EQ(std::get<FaceChoices>(parsed), GetParam().expected);
}

// Both size limits, 30 and 100, are allowed. When an option is repeated the later one wins, so
// digital followed by analog equals no choice at all.
INSTANTIATE_TEST_SUITE_P(
    Table, SaverChoicesTest,
    testing::Values(
        ChoicesCase{"None", {"/s"}, {}}, ChoicesCase{"NoArguments", {}, {}},
        ChoicesCase{"Flags",
                    {"--root", "--no-second-hand", "--sweep", "--no-numbers", "--no-date",
                     "--shift", "--every-monitor"},
                    {.NoSecondHand = true,
                     .Sweep = true,
                     .NoNumbers = true,
                     .NoDate = true,
                     .Shift = true,
                     .EveryMonitor = true}},
        ChoicesCase{"DigitalThenAnalogAgain", {"/s", "--face", "digital", "--face", "analog"}, {}},
        ChoicesCase{"Digital", {"/s", "--face", "digital"}, {.Digital = true}},
        ChoicesCase{"SizeLimits", {"/s", "--size", "30"}, {.SizePercent = 30}},
        ChoicesCase{"SizeFull", {"/s", "--size", "100"}, {.SizePercent = 100}},
        // Unknown arguments stay ignored, XScreenSaver's window option among them. An option
        // in the mode argument's place (which it makes full screen) counts.
        ChoicesCase{"UnknownIgnored",
                    {"--sweep", "-window-id", "0x1a00003", "--fps", "extra", "--no-date"},
                    {.Sweep = true, .NoDate = true}},
        ChoicesCase{"ValueIsNotReadAsAnOption",
                    {"/s", "--size", "50", "--shift"},
                    {.SizePercent = 50, .Shift = true}}),
    [](const auto& info) { return info.param.name; });

// The option is the spelling the error must carry, dashes included.
struct RefusalCase {
  const char* name;
  std::vector<std::string> args;
  const char* option;
};

class SaverChoicesRefusalTest : public testing::TestWithParam<RefusalCase> {};

TEST_P(SaverChoicesRefusalTest, NamesTheOption) {
  const auto parsed = Parse(GetParam().args);
  ASSERT_TRUE(std::holds_alternative<FaceOptionError>(parsed));
  const auto& error = std::get<FaceOptionError>(parsed);
  EXPECT_EQ(error.Option, GetParam().option);
  // Only the presence of a message is checked, so its wording can change freely.
  EXPECT_FALSE(error.Message.empty());
}

// 29 and 101 lie just outside the range. The whole value must be a number, so "50%" is not taken
// as 50, and one too large for 32 bits is refused rather than wrapped. Face names are
// case-sensitive, and an option at the very end lacks its value.
INSTANTIATE_TEST_SUITE_P(
    Table, SaverChoicesRefusalTest,
    testing::Values(RefusalCase{"SizeBelow", {"/s", "--size", "29"}, "--size"},
                    RefusalCase{"SizeAbove", {"/s", "--size", "101"}, "--size"},
                    RefusalCase{"SizeNegative", {"/s", "--size", "-50"}, "--size"},
                    RefusalCase{"SizeWithUnit", {"/s", "--size", "50%"}, "--size"},
                    RefusalCase{"SizeEmpty", {"/s", "--size", ""}, "--size"},
                    RefusalCase{"SizeHuge", {"/s", "--size", "99999999999"}, "--size"},
                    RefusalCase{"SizeMissing", {"/s", "--size"}, "--size"},
                    RefusalCase{"FaceUnknown", {"/s", "--face", "round"}, "--face"},
                    RefusalCase{"FaceCase", {"/s", "--face", "Digital"}, "--face"},
                    RefusalCase{"FaceMissing", {"/s", "--no-date", "--face"}, "--face"}),
    [](const auto& info) { return info.param.name; });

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
  // Starting from the defaults, only four fields change. The whole comparison thus also proves
  // that Shift and EveryMonitor leave no trace in the settings.
  Toption expected = defaults;
  expected.Display.ShowSecondHand = false;
  expected.Display.DiscreteSeconds = false;
  expected.Display.ShowNumbers = false;
  expected.Display.ShowDate = false;
  // The size is the layout's: the settings keep the full size, and with it the margin.
  EXPECT_EQ(options, expected);

  options = defaults;
  ApplyFaceChoices({.Digital = true}, options);
  // Kind 1 is the digital face. It needs a font name and a positive width as well: an empty name
  // would leave the canvas's last font in use, and a width of zero would shrink the time to size
  // 1.
  EXPECT_EQ(options.Display.ClockKind, 1);
  EXPECT_FALSE(options.Display.ClockFontName.empty());
  EXPECT_GT(options.Display.DigitalWidthPercent, 0);
}

// The guard's walk on screens of these heights: how far it reaches.
class BurnInShiftTest : public testing::TestWithParam<std::int32_t> {};

TEST_P(BurnInShiftTest, SmallStepsRoundAClosedPathNearTheCentre) {
  const std::int32_t height = GetParam();
  // One hundredth of the height, but at least 1: heights 1, 99 and 100 give 1, 1080 gives 10 and
  // 2160 gives 21.
  const std::int32_t reach = std::max(1, height / 100);
  // From 22:00 on the last day of a year, across midnight and into the next year.
  LocalTime time{2004, 12, 31, 22, 0, 0, 0};
  // Moves on by one minute. The step at midnight is written for this one New Year, so the loop
  // must end before the next midnight. The longest walk, 4 x 21 + 200 = 284 minutes, ends at
  // 02:44.
  const auto next = [&time] {
    if (++time.Minute < 60) return;
    time.Minute = 0;
    if (++time.Hour < 24) return;
    time = {2005, 1, 1, 0, 0, 0, 0};
  };
  const Point first = BurnInShift(time, BurnInReach(height));
  Point last = first;
  std::vector<Point> seen{first};
  // A round takes 4 x reach minutes, only 4 at the smallest reach. The extra 200 carry even that
  // walk past midnight, which comes after 120.
  for (int minute = 1; minute <= 4 * reach + 200; ++minute) {
    next();
    const Point shift = BurnInShift(time, BurnInReach(height));
    // Each place lies on the diamond where the two distances add up to the reach, and each minute
    // moves one pixel on both axes, as between (10, 0) and (9, 1).
    EXPECT_EQ(std::abs(shift.X) + std::abs(shift.Y), reach) << minute;
    EXPECT_EQ(std::abs(shift.X - last.X), 1) << minute;
    EXPECT_EQ(std::abs(shift.Y - last.Y), 1) << minute;
    if (minute == 4 * reach) {
      EXPECT_EQ(shift, first) << "the path is closed";
    }
    // Collects the first round only: the place at minute 4 x reach is the start again and would
    // count as a duplicate.
    if (minute < 4 * reach) seen.push_back(shift);
    last = shift;
  }
  // Round the whole diamond, each place once.
  std::sort(seen.begin(), seen.end(),
            [](Point a, Point b) { return std::pair(a.X, a.Y) < std::pair(b.X, b.Y); });
  // Sorting has put equal places side by side, which adjacent_find needs. With no duplicates, 4 x
  // reach places are all the whole-pixel points of the diamond, 40 for a reach of 10.
  EXPECT_EQ(std::adjacent_find(seen.begin(), seen.end()), seen.end());
  EXPECT_EQ(seen.size(), static_cast<std::size_t>(4 * reach));
}

INSTANTIATE_TEST_SUITE_P(Heights, BurnInShiftTest, testing::Values(1, 99, 100, 1080, 2160));

}  // namespace
}  // namespace chronavia
