/*
 * Checks how the idle program's words become a wait and an argument list for the saver, or a
 * refusal with its exact text. ParseIdleOptions returns a variant, so the tests ask which
 * alternative it holds before reading it. The remaining tests cover the helpers around it:
 * splitting an option file into words, finding that file's path, and building a lock name from a
 * display's name.
 */
#include "idle/idle_options.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <variant>
#include <vector>

#include "idle/idle_texts.h"

namespace chronavia {
namespace {

using Args = std::vector<std::string>;
using std::chrono::seconds;

// One accepted command line: the wait it must give, and the saver's full argument list in its
// exact order, starting with /s even when no option is given.
struct RunCase {
  const char* name;
  Args args;
  seconds after;
  Args saverArgs;
};

class IdleOptionsTest : public testing::TestWithParam<RunCase> {};

TEST_P(IdleOptionsTest, GivesTheWaitAndTheSaversArguments) {
  const auto parsed = ParseIdleOptions(GetParam().args);
  // The refusal is read only when this assertion fails, which is when the variant holds one; the
  // assertion then ends the test before the options are read.
  ASSERT_TRUE(std::holds_alternative<IdleOptions>(parsed))
      << RefusalText(std::get<Refusal>(parsed));
  const IdleOptions& options = std::get<IdleOptions>(parsed);
  EXPECT_FALSE(options.Help || options.Version);
  EXPECT_EQ(options.After, GetParam().after);
  EXPECT_EQ(options.SaverArgs, GetParam().saverArgs);
}

// 1h30m is 3600 + 1800 = 5400 seconds. Analog is what the saver gets without a word, so a later
// analog removes the earlier digital from the list instead of adding an argument.
INSTANTIATE_TEST_SUITE_P(
    Table, IdleOptionsTest,
    testing::Values(
        RunCase{"Defaults", {}, seconds{600}, {"/s"}},
        RunCase{"After", {"--after", "30s"}, seconds{30}, {"/s"}},
        RunCase{"AfterWithEquals", {"--after=1h30m"}, seconds{5400}, {"/s"}},
        RunCase{"LaterAfterWins", {"--after", "5m", "--after", "2s"}, seconds{2}, {"/s"}},
        // Each as the saver names it, once, in the table's order, the last value winning.
        RunCase{
            "DisplayOptions",
            {"--shift", "--size=40", "--face", "digital", "--no-date", "--shift", "--size", "50",
             "--every-monitor"},
            seconds{600},
            {"/s", "--face", "digital", "--size", "50", "--no-date", "--shift", "--every-monitor"}},
        RunCase{"AnalogAgainGivesNoWord",
                {"--face", "digital", "--face=analog"},
                seconds{600},
                {"/s"}}),
    [](const auto& info) { return info.param.name; });

struct RefusalCase {
  const char* name;
  Args args;
  const char* text;
};

class IdleRefusalTest : public testing::TestWithParam<RefusalCase> {};

TEST_P(IdleRefusalTest, RefusesInOneLine) {
  const auto parsed = ParseIdleOptions(GetParam().args);
  ASSERT_TRUE(std::holds_alternative<Refusal>(parsed));
  EXPECT_EQ(RefusalText(std::get<Refusal>(parsed)), GetParam().text);
}

// 10 is refused for lack of a unit, 25h for passing the 24h limit. An unknown option is named
// without the word after it, so --colour red complains about --colour alone.
INSTANTIATE_TEST_SUITE_P(
    Table, IdleRefusalTest,
    testing::Values(
        RefusalCase{"AfterBad",
                    {"--after", "10"},
                    "invalid value '10' for --after (1s-24h, as 30s, 5m, 1h or 1h30m)"},
        RefusalCase{"AfterTooLong",
                    {"--after=25h"},
                    "invalid value '25h' for --after (1s-24h, as 30s, 5m, 1h or 1h30m)"},
        RefusalCase{"AfterMissing",
                    {"--after"},
                    "missing value for --after (1s-24h, as 30s, 5m, 1h or 1h30m)"},
        RefusalCase{"SizeBad", {"--size", "20"}, "invalid value '20' for --size (30-100)"},
        // The snapshot's preview face is no face of the saver's.
        RefusalCase{"FacePreview",
                    {"--face", "preview"},
                    "invalid value 'preview' for --face (analog, digital)"},
        RefusalCase{
            "SwitchWithValue", {"--shift=1"}, "invalid value '1' for --shift (takes no value)"},
        // Options of the other programs are unknown here, and nothing is ignored.
        RefusalCase{"SaversMode", {"--root"}, "unknown option '--root'"},
        RefusalCase{"SnapshotsOption", {"--time", "x"}, "unknown option '--time'"},
        RefusalCase{"Unknown", {"--colour", "red"}, "unknown option '--colour'"},
        RefusalCase{"SingleDash", {"-s"}, "unknown option '-s'"},
        RefusalCase{"ModeArgument", {"/s"}, "unexpected argument '/s'"}),
    [](const auto& info) { return info.param.name; });

// Neither the out-of-range size nor the unknown --bogus causes a refusal here, although each would
// without the request. In the second line --version comes first, and the later --help leaves Help
// false.
TEST(IdleOptionsRequestTest, HelpAndVersionWinOverAnything) {
  const auto help = ParseIdleOptions(Args{"--size", "1", "--help", "--version"});
  ASSERT_TRUE(std::holds_alternative<IdleOptions>(help));
  EXPECT_TRUE(std::get<IdleOptions>(help).Help);
  const auto version = ParseIdleOptions(Args{"--bogus", "--version", "--help"});
  ASSERT_TRUE(std::holds_alternative<IdleOptions>(version));
  EXPECT_TRUE(std::get<IdleOptions>(version).Version);
  EXPECT_FALSE(std::get<IdleOptions>(version).Help);
}

// A # opens a comment only where a word would begin, so --size#kept stays one word. The carriage
// return is no part of a word, and the last line needs no newline.
TEST(OptionFileTest, WordsAcrossLinesWithoutComments) {
  EXPECT_EQ(OptionFileWords("# the clock after five minutes\n"
                            "--after 5m   # not ten\r\n"
                            "\t--face=digital --shift\n"
                            "--size#kept 40\n"
                            "#--no-date"),
            (Args{"--after", "5m", "--face=digital", "--shift", "--size#kept", "40"}));
  EXPECT_EQ(OptionFileWords(""), Args{});
  EXPECT_EQ(OptionFileWords("   \n# only a comment"), Args{});
}

// The first argument is the value of XDG_CONFIG_HOME, the second the home folder. Null stands for
// an unset variable, and without an absolute path in either there is no option file path.
TEST(OptionFileTest, PathUnderTheConfigFolder) {
  EXPECT_EQ(OptionFilePath("/cfg", "/home/u"), "/cfg/chronavia/idle.conf");
  EXPECT_EQ(OptionFilePath(nullptr, "/home/u"), "/home/u/.config/chronavia/idle.conf");
  // A relative or empty XDG_CONFIG_HOME is to be ignored.
  EXPECT_EQ(OptionFilePath("cfg", "/home/u"), "/home/u/.config/chronavia/idle.conf");
  EXPECT_EQ(OptionFilePath("", "/home/u"), "/home/u/.config/chronavia/idle.conf");
  EXPECT_EQ(OptionFilePath(nullptr, "relative"), "");
  EXPECT_EQ(OptionFilePath(nullptr, nullptr), "");
}

// Slashes, spaces and newlines become underscores, while dots, colons and dashes stay. With its
// slashes gone, ../../etc is part of one file name and cannot lead to another folder.
TEST(IdleLockNameTest, OneNamePerDisplayAndNoPath) {
  EXPECT_EQ(IdleLockName("wayland-1"), "chronavia-idle-wayland-1");
  EXPECT_EQ(IdleLockName("x11-:0"), "chronavia-idle-x11-:0");
  EXPECT_EQ(IdleLockName("x11-../../etc:0"), "chronavia-idle-x11-.._.._etc:0");
  EXPECT_EQ(IdleLockName("a b\n"), "chronavia-idle-a_b_");
}

}  // namespace
}  // namespace chronavia
