/*
 * Checks how command-line arguments for a snapshot become either a filled SnapshotOptions or a
 * SnapshotError, the two outcomes ParseSnapshotOptions returns in one variant. The first tests
 * take the success side and compare the fields, defaults included. A table of bad command lines
 * then takes the error side and compares the option that gets the blame, and the last test pins
 * the wording and length of the message. Each case parses its own arguments, so no state passes
 * between them.
 */
#include "snapshot/snapshot_options.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <utility>
#include <variant>
#include <vector>

namespace chronavia {
namespace {

using Args = std::vector<std::string>;

TEST(SnapshotOptionsTest, DefaultsNeedOnlyTheOutput) {
  // std::get throws std::bad_variant_access when the parser returned an error instead, so a
  // refused command line fails the test here, before a field is read.
  const auto options = std::get<SnapshotOptions>(ParseSnapshotOptions({"-o", "a.png"}));
  EXPECT_EQ(options.Face, SnapshotFace::kAnalog);
  EXPECT_FALSE(options.Time);
  EXPECT_EQ(options.Width, 1920);
  EXPECT_EQ(options.Height, 1080);
  EXPECT_EQ(options.Dpi, 96);
  EXPECT_EQ(options.Output, "a.png");
}

TEST(SnapshotOptionsTest, EveryOptionTaken) {
  const auto options = std::get<SnapshotOptions>(
      ParseSnapshotOptions({"--face", "preview", "--time", "2024-02-29 23:59:58.5", "--size",
                            "16384x1", "--dpi", "192", "-o", "dir/x.png"}));
  EXPECT_EQ(options.Face, SnapshotFace::kPreview);
  ASSERT_TRUE(options.Time);
  // Bound after the ASSERT_TRUE above, which leaves the test if Time is empty; dereferencing an
  // empty optional would be undefined.
  const LocalTime& t = *options.Time;
  // The fraction counts as a decimal part of a second, so .5 is 500 milliseconds, not 5. The date
  // is a real leap day; the table below has 2023-02-29 refused.
  EXPECT_EQ(std::tie(t.Year, t.Month, t.Day, t.Hour, t.Minute, t.Second, t.Millisecond),
            std::make_tuple(2024, 2, 29, 23, 59, 58, 500));
  // 16384 and 1 are the ends of the accepted range for a side: the table below has 16385 and 0
  // refused.
  EXPECT_EQ(options.Width, 16384);
  EXPECT_EQ(options.Height, 1);
  EXPECT_EQ(options.Dpi, 192);
  EXPECT_EQ(options.Output, "dir/x.png");
}

TEST(SnapshotOptionsTest, TheSaversFaceOptionsBesideThePicturesSize) {
  // --size is given twice on purpose. The value with an x, 640x480, sets the picture's width and
  // height, and the bare 45 sets SizePercent, so the second must not overwrite the first.
  const auto options = std::get<SnapshotOptions>(ParseSnapshotOptions(
      {"--face", "digital", "--size", "640x480", "--size", "45", "--no-date", "--no-numbers",
       "--no-second-hand", "--sweep", "--shift", "-o", "a.png"}));
  EXPECT_EQ(options.Face, SnapshotFace::kDigital);
  EXPECT_EQ(std::pair(options.Width, options.Height), std::pair(640, 480));
  // Compares the whole struct, so a field missing from this list must still hold its default.
  // --face digital shows up twice in the result, as Face and as Choices.Digital.
  EXPECT_EQ(options.Choices, (FaceChoices{.Digital = true,
                                          .NoSecondHand = true,
                                          .Sweep = true,
                                          .NoNumbers = true,
                                          .NoDate = true,
                                          .SizePercent = 45,
                                          .Shift = true}));
}

struct BadCase {
  // Becomes the last part of the test's name, so it must be unique in the table and hold only
  // letters and digits.
  const char* name;
  Args args;
  const char* option;  // the option the error names
};

class SnapshotErrorTest : public testing::TestWithParam<BadCase> {};

TEST_P(SnapshotErrorTest, NamesTheOption) {
  const auto result = ParseSnapshotOptions(GetParam().args);
  // ASSERT rather than EXPECT, because the std::get below would throw if the arguments had been
  // accepted.
  ASSERT_TRUE(std::holds_alternative<SnapshotError>(result));
  EXPECT_EQ(std::get<SnapshotError>(result).Option, GetParam().option);
}

// Several rows sit just past a value accepted above: 10x16385 is one over the largest side, and
// 0x10 one under the smallest. 99999999999 does not fit in 32 bits, so it must be refused and not
// wrapped into range.
INSTANTIATE_TEST_SUITE_P(
    Table, SnapshotErrorTest,
    testing::Values(
        BadCase{"NoOutput", {"--face", "digital"}, "-o"}, BadCase{"EmptyOutput", {"-o", ""}, "-o"},
        BadCase{"UnknownOption", {"--colour", "red", "-o", "a.png"}, "--colour"},
        BadCase{"MissingValue", {"-o", "a.png", "--size"}, "--size"},
        BadCase{"UnknownFace", {"--face", "Analog", "-o", "a.png"}, "--face"},
        BadCase{"ClockTooSmall", {"--size", "29", "-o", "a.png"}, "--size"},
        // Only the full-screen saver draws on every monitor.
        BadCase{"EveryMonitor", {"--every-monitor", "-o", "a.png"}, "--every-monitor"},
        BadCase{"ZeroWidth", {"--size", "0x10", "-o", "a.png"}, "--size"},
        BadCase{"TooHigh", {"--size", "10x16385", "-o", "a.png"}, "--size"},
        BadCase{"NegativeSide", {"--size", "-5x10", "-o", "a.png"}, "--size"},
        BadCase{"NoHeight", {"--size", "640x", "-o", "a.png"}, "--size"},
        BadCase{"TwoSeparators", {"--size", "640x480x2", "-o", "a.png"}, "--size"},
        BadCase{"HugeNumber", {"--size", "99999999999x1", "-o", "a.png"}, "--size"},
        BadCase{"ZeroDpi", {"--dpi", "0", "-o", "a.png"}, "--dpi"},
        BadCase{"SignedDpi", {"--dpi", "+96", "-o", "a.png"}, "--dpi"},
        BadCase{"NoLeapDay", {"--time", "2023-02-29 10:00:00", "-o", "a.png"}, "--time"},
        BadCase{"Hour24", {"--time", "2023-01-01 24:00:00", "-o", "a.png"}, "--time"},
        BadCase{"Second60", {"--time", "2023-01-01 10:00:60", "-o", "a.png"}, "--time"},
        BadCase{"DateOnly", {"--time", "2023-01-01", "-o", "a.png"}, "--time"},
        BadCase{"TSeparator", {"--time", "2023-01-01T10:00:00", "-o", "a.png"}, "--time"},
        BadCase{
            "FourFractionDigits", {"--time", "2023-01-01 10:00:00.1234", "-o", "a.png"}, "--time"},
        BadCase{"EmptyFraction", {"--time", "2023-01-01 10:00:00.", "-o", "a.png"}, "--time"},
        BadCase{"TrailingText", {"--time", "2023-01-01 10:00:00 UTC", "-o", "a.png"}, "--time"},
        BadCase{"SignInField", {"--time", "2023-+1-01 10:00:00", "-o", "a.png"}, "--time"}),
    [](const auto& info) { return info.param.name; });

// A long argument is repeated cut, so that the message stays one short line.
TEST(SnapshotErrorTest, LongArgumentsCutInTheMessage) {
  const std::string longValue(500, '7');
  // 40 characters of the value, then the three UTF-8 bytes of a single ellipsis character.
  const std::string cut = std::string(40, '7') + "\xE2\x80\xA6";
  for (const char* option : {"--time", "--size", "--dpi", "--face"}) {
    const auto result = ParseSnapshotOptions({option, longValue, "-o", "a.png"});
    ASSERT_TRUE(std::holds_alternative<SnapshotError>(result)) << option;
    const auto& error = std::get<SnapshotError>(result);
    EXPECT_EQ(error.Option, option);
    // rfind with position 0 can match only at the very start, so a result of 0 means the message
    // begins with the cut value in quotes; otherwise it is npos.
    EXPECT_EQ(error.Message.rfind("'" + cut + "' is no ", 0), 0u) << error.Message;
  }
  const auto unknown = ParseSnapshotOptions({"--" + longValue, "-o", "a.png"});
  ASSERT_TRUE(std::holds_alternative<SnapshotError>(unknown));
  // The two dashes count towards the 40 characters, which leaves room for 38 of the 500 digits.
  // Here the cut applies to Option itself, not just to the message.
  EXPECT_EQ(std::get<SnapshotError>(unknown).Option, "--" + std::string(38, '7') + "\xE2\x80\xA6");
}

}  // namespace
}  // namespace chronavia
