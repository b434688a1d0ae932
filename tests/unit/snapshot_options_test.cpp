/*
 * Checks that a snapshot's command line turns either into the options for one picture or into a
 * refusal with an exact text. ParseSnapshotOptions returns both outcomes in one variant, so a test
 * has to settle which alternative it holds before it reads any field. Two tables feed the
 * parameterised tests: one pairs accepted arguments with the face, the picture's size and the
 * display choices, the other pairs refused arguments with the message. Single tests around them
 * cover the defaults, help and the shortening of long arguments.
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
  // std::get throws std::bad_variant_access if the parser refuses, so a refusal fails the test
  // before any field is read.
  const auto options = std::get<SnapshotOptions>(ParseSnapshotOptions({"-o", "a.png"}));
  EXPECT_EQ(options.Face, SnapshotFace::kAnalog);
  // The time stays an empty optional without --time, which keeps "none asked for" apart from any
  // time that could be given.
  EXPECT_FALSE(options.Time);
  EXPECT_EQ(options.Width, 1920);
  EXPECT_EQ(options.Height, 1080);
  EXPECT_EQ(options.Dpi, 96);
  EXPECT_EQ(options.Output, "a.png");
}

TEST(SnapshotOptionsTest, EveryOptionTaken) {
  // Face, picture and dpi differ from their defaults, so an option that was read but not stored
  // would show. The picture takes both ends of the range at once, 16384 as the width and 1 as the
  // height, and 2024-02-29 is a day found in leap years only.
  const auto options = std::get<SnapshotOptions>(
      ParseSnapshotOptions({"--face", "preview", "--time", "2024-02-29 23:59:58.5", "--picture",
                            "16384x1", "--dpi", "192", "-o", "dir/x.png"}));
  EXPECT_EQ(options.Face, SnapshotFace::kPreview);
  // ASSERT and not EXPECT, because the next line dereferences the optional, which is undefined
  // when it is empty.
  ASSERT_TRUE(options.Time);
  const LocalTime& t = *options.Time;
  // The fraction is read as decimal places, so ".5" is 500 milliseconds and not 5. std::tie makes
  // a tuple of references, which lets one comparison cover the seven fields.
  EXPECT_EQ(std::tie(t.Year, t.Month, t.Day, t.Hour, t.Minute, t.Second, t.Millisecond),
            std::make_tuple(2024, 2, 29, 23, 59, 58, 500));
  EXPECT_EQ(options.Width, 16384);
  EXPECT_EQ(options.Height, 1);
  EXPECT_EQ(options.Dpi, 192);
  EXPECT_EQ(options.Output, "dir/x.png");
}

// One row of accepted arguments with the result expected for them. The rows leave out -o, since
// the test adds it.
struct PictureCase {
  // Becomes the last part of the test's name, so it must be unique within the table and hold only
  // letters, digits and underscores.
  const char* name;
  Args args;
  SnapshotFace face;
  // Width first, then height, in the order of the WxH argument.
  std::pair<std::int32_t, std::int32_t> picture;
  // Compared as a whole: a field that a row does not name keeps its default, so the row also
  // states that no other choice was switched on.
  FaceChoices choices;
};

class SnapshotPictureTest : public testing::TestWithParam<PictureCase> {};

TEST_P(SnapshotPictureTest, TheFaceThePictureAndTheChoices) {
  // Copied, because GetParam returns a const reference and the list is extended below.
  Args args = GetParam().args;
  // Goes at the end, so a row must not finish with an option that still waits for its value: "-o"
  // would then stand where that value belongs.
  args.insert(args.end(), {"-o", "a.png"});
  const auto parsed = ParseSnapshotOptions(args);
  // The streamed text is evaluated only when the assertion fails. On success the variant holds
  // options, and std::get<Refusal> would throw.
  ASSERT_TRUE(std::holds_alternative<SnapshotOptions>(parsed))
      << RefusalText(std::get<Refusal>(parsed));
  const auto& options = std::get<SnapshotOptions>(parsed);
  EXPECT_EQ(options.Face, GetParam().face);
  EXPECT_EQ(std::pair(options.Width, options.Height), GetParam().picture);
  // The digital face shows up twice, as kDigital and as the Digital choice, while the preview face
  // leaves the choices at their defaults.
  EXPECT_EQ(options.Choices, GetParam().choices);
}

// The value decides what --size means: "640x480" sets the picture, "45" sets SizePercent.
// BothSizesTheOldWay therefore gives --size twice and expects both to hold, 800x600 and 30. Within
// one kind the later value replaces the earlier: LastPictureWins ends at 300x200, and
// DigitalThenAnalog ends at the analog face with Digital off again.
INSTANTIATE_TEST_SUITE_P(
    Table, SnapshotPictureTest,
    testing::Values(
        PictureCase{"Defaults", {}, SnapshotFace::kAnalog, {1920, 1080}, {}},
        PictureCase{"Picture", {"--picture", "640x480"}, SnapshotFace::kAnalog, {640, 480}, {}},
        PictureCase{
            "PictureWithEquals", {"--picture=1x16384"}, SnapshotFace::kAnalog, {1, 16384}, {}},
        // The old name of the picture's size: a --size value with an x.
        PictureCase{"OldPictureSize", {"--size", "640x480"}, SnapshotFace::kAnalog, {640, 480}, {}},
        PictureCase{
            "OldPictureSizeWithEquals", {"--size=640x480"}, SnapshotFace::kAnalog, {640, 480}, {}},
        PictureCase{"ClockSize",
                    {"--size", "45"},
                    SnapshotFace::kAnalog,
                    {1920, 1080},
                    {.SizePercent = 45}},
        PictureCase{"BothSizes",
                    {"--picture", "800x600", "--size=30"},
                    SnapshotFace::kAnalog,
                    {800, 600},
                    {.SizePercent = 30}},
        PictureCase{"BothSizesTheOldWay",
                    {"--size", "800x600", "--size", "30"},
                    SnapshotFace::kAnalog,
                    {800, 600},
                    {.SizePercent = 30}},
        PictureCase{"LastPictureWins",
                    {"--size", "800x600", "--picture", "300x200"},
                    SnapshotFace::kAnalog,
                    {300, 200},
                    {}},
        // The saver's forms of the face.
        PictureCase{"DigitalWithEquals",
                    {"--face=digital"},
                    SnapshotFace::kDigital,
                    {1920, 1080},
                    {.Digital = true}},
        PictureCase{"Digital",
                    {"--face", "digital"},
                    SnapshotFace::kDigital,
                    {1920, 1080},
                    {.Digital = true}},
        PictureCase{
            "PreviewWithEquals", {"--face=preview"}, SnapshotFace::kPreview, {1920, 1080}, {}},
        PictureCase{"DigitalThenAnalog",
                    {"--face=digital", "--face", "analog"},
                    SnapshotFace::kAnalog,
                    {1920, 1080},
                    {}},
        PictureCase{"EveryDisplayOption",
                    {"--face", "digital", "--picture", "640x480", "--size", "45", "--no-date",
                     "--no-numbers", "--no-second-hand", "--sweep", "--shift"},
                    SnapshotFace::kDigital,
                    {640, 480},
                    {.Digital = true,
                     .NoSecondHand = true,
                     .Sweep = true,
                     .NoNumbers = true,
                     .NoDate = true,
                     .SizePercent = 45,
                     .Shift = true}}),
    [](const auto& info) { return info.param.name; });

// None of these lists names an output either, so help also has to win over the refusal for a
// missing -o.
TEST(SnapshotOptionsTest, HelpWinsOverWhatWouldBeRefused) {
  // Help stands last, behind a bad face, an unknown option or a switch with a value. A parser that
  // stopped at the first error would refuse before reaching it.
  for (const Args& args : {Args{"--help"}, Args{"--face", "round", "-h"},
                           Args{"--colour", "--help"}, Args{"--shift=1", "--help"}}) {
    const auto parsed = ParseSnapshotOptions(args);
    ASSERT_TRUE(std::holds_alternative<SnapshotOptions>(parsed)) << args.back();
    EXPECT_TRUE(std::get<SnapshotOptions>(parsed).Help);
  }
}

// One row of refused arguments, passed exactly as listed. A row that is not about the output needs
// its own -o with a file name, or the missing output could be the reason for the refusal.
struct BadCase {
  const char* name;
  Args args;
  // The full text, compared character for character and without the program's name in front.
  std::string refusal;
};

class SnapshotRefusalTest : public testing::TestWithParam<BadCase> {};

TEST_P(SnapshotRefusalTest, InTheSaversWords) {
  const auto result = ParseSnapshotOptions(GetParam().args);
  // Asserted first, so that accepted arguments end the test here and std::get on the next line
  // cannot throw.
  ASSERT_TRUE(std::holds_alternative<Refusal>(result));
  EXPECT_EQ(RefusalText(std::get<Refusal>(result)), GetParam().refusal);
}

// The brackets are part of the text, so Bad only puts a space before it.
const char kPictureSides[] = "(WxH, each side 1-16384)";
// One to three digits may follow the point: ".5" is accepted above, while a bare "." and ".1234"
// are refused below.
const char kTimeForm[] = "(YYYY-MM-DD HH:MM:SS[.mmm])";

// Spells out the expected message independently of the parser: Bad("50", "--picture",
// kPictureSides) gives "invalid value '50' for --picture (WxH, each side 1-16384)".
std::string Bad(const std::string& value, const std::string& option, const std::string& valid) {
  return "invalid value '" + value + "' for " + option + " " + valid;
}

// Several rows sit one step outside a range, such as 29 for 30-100 and 16385 for 1-16384. "0x10"
// is a width of 0 and a height of 10, not a hexadecimal number, and "-5x10" is taken as the value
// of --picture despite its dash. The literal in ControlsShown is split because a hex escape
// swallows every hex digit after it, so "\x9B2J" would read 9B2 as one number. Its bytes C2 9B
// form one UTF-8 character and give one question mark; FF gives the other.
INSTANTIATE_TEST_SUITE_P(
    Table, SnapshotRefusalTest,
    testing::Values(
        BadCase{"NoOutput", {"--face", "digital"}, "missing option -o (the picture to write)"},
        BadCase{"EmptyOutput", {"-o", ""}, "invalid value '' for -o (a file name)"},
        BadCase{"OutputMissing", {"--face", "digital", "-o"}, "missing value for -o (a file name)"},
        BadCase{"UnknownOption", {"--colour", "red", "-o", "a.png"}, "unknown option '--colour'"},
        BadCase{"UnknownWithEquals", {"--colour=red", "-o", "a.png"}, "unknown option '--colour'"},
        BadCase{"UnknownShort", {"-x", "-o", "a.png"}, "unknown option '-x'"},
        BadCase{"NoOption", {"clock.png", "-o", "a.png"}, "unexpected argument 'clock.png'"},
        // Only the full-screen saver draws on every monitor, into a host's window.
        BadCase{
            "EveryMonitor", {"--every-monitor", "-o", "a.png"}, "unknown option '--every-monitor'"},
        BadCase{"WindowId", {"--window-id", "0x1", "-o", "a.png"}, "unknown option '--window-id'"},
        BadCase{"SwitchGivenAValue",
                {"--sweep=1", "-o", "a.png"},
                "invalid value '1' for --sweep (takes no value)"},
        BadCase{"MissingValue", {"-o", "a.png", "--size"}, "missing value for --size (30-100)"},
        BadCase{"PictureMissing",
                {"-o", "a.png", "--picture"},
                "missing value for --picture (WxH, each side 1-16384)"},
        BadCase{"UnknownFace",
                {"--face", "Analog", "-o", "a.png"},
                "invalid value 'Analog' for --face (analog, digital, preview)"},
        BadCase{"ClockTooSmall",
                {"--size", "29", "-o", "a.png"},
                "invalid value '29' for --size (30-100)"},
        // Without an x a size is the clock's, also where a picture's was meant.
        BadCase{"PictureWidthAsClockSize",
                {"--size", "1920", "-o", "a.png"},
                "invalid value '1920' for --size (30-100)"},
        BadCase{"ClockSizeAsPicture",
                {"--picture", "50", "-o", "a.png"},
                Bad("50", "--picture", kPictureSides)},
        BadCase{"ZeroWidth",
                {"--picture", "0x10", "-o", "a.png"},
                Bad("0x10", "--picture", kPictureSides)},
        BadCase{"TooHigh",
                {"--picture", "10x16385", "-o", "a.png"},
                Bad("10x16385", "--picture", kPictureSides)},
        // The old name's refusal names it.
        BadCase{"TooHighTheOldWay",
                {"--size", "10x16385", "-o", "a.png"},
                Bad("10x16385", "--size", kPictureSides)},
        BadCase{"NegativeSide",
                {"--picture", "-5x10", "-o", "a.png"},
                Bad("-5x10", "--picture", kPictureSides)},
        BadCase{"NoHeight",
                {"--picture", "640x", "-o", "a.png"},
                Bad("640x", "--picture", kPictureSides)},
        BadCase{"UpperX",
                {"--picture", "640X480", "-o", "a.png"},
                Bad("640X480", "--picture", kPictureSides)},
        BadCase{"TwoSeparators",
                {"--picture", "640x480x2", "-o", "a.png"},
                Bad("640x480x2", "--picture", kPictureSides)},
        BadCase{"HugeNumber",
                {"--picture", "99999999999x1", "-o", "a.png"},
                Bad("99999999999x1", "--picture", kPictureSides)},
        BadCase{"ZeroDpi", {"--dpi", "0", "-o", "a.png"}, "invalid value '0' for --dpi (1-10000)"},
        BadCase{"SignedDpi",
                {"--dpi", "+96", "-o", "a.png"},
                "invalid value '+96' for --dpi (1-10000)"},
        BadCase{"NoLeapDay",
                {"--time", "2023-02-29 10:00:00", "-o", "a.png"},
                Bad("2023-02-29 10:00:00", "--time", kTimeForm)},
        BadCase{"Hour24",
                {"--time", "2023-01-01 24:00:00", "-o", "a.png"},
                Bad("2023-01-01 24:00:00", "--time", kTimeForm)},
        BadCase{"Second60",
                {"--time", "2023-01-01 10:00:60", "-o", "a.png"},
                Bad("2023-01-01 10:00:60", "--time", kTimeForm)},
        BadCase{"DateOnly",
                {"--time", "2023-01-01", "-o", "a.png"},
                Bad("2023-01-01", "--time", kTimeForm)},
        BadCase{"TSeparator",
                {"--time", "2023-01-01T10:00:00", "-o", "a.png"},
                Bad("2023-01-01T10:00:00", "--time", kTimeForm)},
        BadCase{"FourFractionDigits",
                {"--time", "2023-01-01 10:00:00.1234", "-o", "a.png"},
                Bad("2023-01-01 10:00:00.1234", "--time", kTimeForm)},
        BadCase{"EmptyFraction",
                {"--time", "2023-01-01 10:00:00.", "-o", "a.png"},
                Bad("2023-01-01 10:00:00.", "--time", kTimeForm)},
        BadCase{"TrailingText",
                {"--time", "2023-01-01 10:00:00 UTC", "-o", "a.png"},
                Bad("2023-01-01 10:00:00 UTC", "--time", kTimeForm)},
        BadCase{"SignInField",
                {"--time", "2023-+1-01 10:00:00", "-o", "a.png"},
                Bad("2023-+1-01 10:00:00", "--time", kTimeForm)},
        // The 8-bit CSI and a broken byte reach no terminal.
        BadCase{"ControlsShown",
                {"--dpi",
                 "\xC2\x9B"
                 "2J\xFF",
                 "-o", "a.png"},
                "invalid value '?2J?' for --dpi (1-10000)"}),
    [](const auto& info) { return info.param.name; });

// A long argument is repeated cut, so that the message stays one short line.
TEST(SnapshotRefusalTest, LongArgumentsCutInTheMessage) {
  // Digits without an x, so for --size this counts as a clock size that is out of range.
  const std::string longValue(500, '7');
  // Forty characters are kept, followed by the three UTF-8 bytes of the ellipsis, U+2026.
  const std::string cut = std::string(40, '7') + "\xE2\x80\xA6";
  for (const char* option : {"--time", "--size", "--picture", "--dpi", "--face"}) {
    const auto result = ParseSnapshotOptions({option, longValue, "-o", "a.png"});
    ASSERT_TRUE(std::holds_alternative<Refusal>(result)) << option;
    const std::string text = RefusalText(std::get<Refusal>(result));
    // rfind with position 0 can match only at the start, so this is a prefix test. The prefix ends
    // at the opening bracket, because the valid values after it differ from option to option.
    EXPECT_EQ(text.rfind("invalid value '" + cut + "' for " + option + " (", 0), 0u) << text;
  }
  const auto unknown = ParseSnapshotOptions({"--" + longValue, "-o", "a.png"});
  ASSERT_TRUE(std::holds_alternative<Refusal>(unknown));
  // The dashes count towards the forty characters: two of them and 38 sevens.
  EXPECT_EQ(RefusalText(std::get<Refusal>(unknown)),
            "unknown option '--" + std::string(38, '7') + "\xE2\x80\xA6'");
}

}  // namespace
}  // namespace chronavia
