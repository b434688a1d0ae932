/*
 * Tests the handling of long command-line options step by step: splitting --option=value into two
 * arguments, finding a help or version request, and listing options that are not known. All three
 * depend on the table of known options, because whether an option takes a value decides if the
 * next argument is an option or just its value. The last test holds that table against the reader
 * of the face options, so that the two cannot drift apart unnoticed.
 */
#include "app/long_options.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "saver/face_choices.h"

namespace chronavia {
namespace {

using Args = std::vector<std::string>;

struct SplitCase {
  const char* name;
  Args args;
  Args split;
  const char* refused;  // the option of the refusal, or null
};

class SplitOptionValuesTest : public testing::TestWithParam<SplitCase> {};

// Splitting never drops an argument: what cannot be split is passed on whole, and a known flag
// given a value is also reported in Refused.
TEST_P(SplitOptionValuesTest, OptionValueIsOptionAndValue) {
  const SplitArguments split = SplitOptionValues(GetParam().args);
  EXPECT_EQ(split.Args, GetParam().split);
  if (GetParam().refused) {
    // The assertion stops the test here, since the next lines dereference the optional.
    ASSERT_TRUE(split.Refused);
    EXPECT_EQ(split.Refused->Option, GetParam().refused);
    EXPECT_NE(split.Refused->Message.find("no value"), std::string::npos);
  } else {
    EXPECT_FALSE(split.Refused);
  }
}

// Only the first equals sign splits, so a value may contain others, and an empty value still
// becomes an argument of its own. When two flags are given values, as with --shift=1 and
// --sweep=yes, the refusal names the first.
INSTANTIATE_TEST_SUITE_P(
    Table, SplitOptionValuesTest,
    testing::Values(
        SplitCase{"Nothing", {}, {}, nullptr},
        SplitCase{"ValuesOfKnownOptions",
                  {"/s", "--face=digital", "--size=50", "--window-id=0x1a00003"},
                  {"/s", "--face", "digital", "--size", "50", "--window-id", "0x1a00003"},
                  nullptr},
        SplitCase{"FirstEqualsSplits", {"--face=a=b"}, {"--face", "a=b"}, nullptr},
        SplitCase{"EmptyValue", {"--size="}, {"--size", ""}, nullptr},
        // What it carries is no argument of ours: --foo=--help asks for nothing.
        SplitCase{
            "UnknownOption", {"--fps=30", "--foo=--help"}, {"--fps=30", "--foo=--help"}, nullptr},
        // Only what starts with "--" splits: mode arguments and values stay whole.
        SplitCase{"SingleDashAndValues",
                  {"/s", "-x=1", "a=b", "--size", "=50"},
                  {"/s", "-x=1", "a=b", "--size", "=50"},
                  nullptr},
        // A flag given a value stays whole, so that nothing reads it as given.
        SplitCase{"FlagGivenAValue",
                  {"/s", "--shift=1", "--sweep=yes"},
                  {"/s", "--shift=1", "--sweep=yes"},
                  "--shift"},
        SplitCase{"HelpGivenAValue", {"--help="}, {"--help="}, "--help"},
        SplitCase{"RootGivenAValue", {"--root=1"}, {"--root=1"}, "--root"}),
    [](const auto& info) { return info.param.name; });

struct RequestCase {
  const char* name;
  Args args;
  Request request;
};

class FindRequestTest : public testing::TestWithParam<RequestCase> {};

TEST_P(FindRequestTest, FirstHelpOrVersionOutsideValues) {
  EXPECT_EQ(FindRequest(GetParam().args), GetParam().request);
}

// The argument after an option that takes a value is skipped, so --help after --face is a value
// and no request. With both requests present, the earlier one wins.
INSTANTIATE_TEST_SUITE_P(
    Table, FindRequestTest,
    testing::Values(RequestCase{"None", {"/s", "--shift"}, Request::None},
                    RequestCase{"Help", {"--help"}, Request::Help},
                    RequestCase{"Version", {"--version"}, Request::Version},
                    RequestCase{"AfterTheMode", {"/c", "--help"}, Request::Help},
                    RequestCase{"FirstWins", {"--version", "--help"}, Request::Version},
                    RequestCase{"HelpFirst", {"/s", "--help", "--version"}, Request::Help},
                    RequestCase{"ValueOfAnOption", {"/s", "--face", "--help"}, Request::None},
                    RequestCase{"ValueOfTheWindow", {"--window-id", "--version"}, Request::None},
                    RequestCase{"SingleDash", {"-help", "-version"}, Request::None},
                    RequestCase{"GivenAValue", {"--help=1"}, Request::None}),
    [](const auto& info) { return info.param.name; });

struct UnknownCase {
  const char* name;
  Args args;
  Args unknown;
};

class UnknownOptionsTest : public testing::TestWithParam<UnknownCase> {};

TEST_P(UnknownOptionsTest, LongOptionsNotKnown) {
  EXPECT_EQ(UnknownOptions(GetParam().args), GetParam().unknown);
}

// An unknown option is not assumed to take a value: the 30 after --fps goes unreported only
// because it lacks the two dashes. A bare -- counts as unknown, and a joined value is cut off, so
// --fps=30 is listed as --fps.
INSTANTIATE_TEST_SUITE_P(
    Table, UnknownOptionsTest,
    testing::Values(
        UnknownCase{"AllKnown",
                    {"--root", "--face", "digital", "--size", "50", "--no-second-hand", "--sweep",
                     "--no-numbers", "--no-date", "--shift", "--every-monitor", "--window-id",
                     "0x1", "--help", "--version"},
                    {}},
        UnknownCase{"InOrder", {"/s", "--fps", "30", "--foo", "--"}, {"--fps", "--foo", "--"}},
        UnknownCase{"FirstArgument", {"--bar"}, {"--bar"}},
        // Mode arguments, XScreenSaver's single-dash options and values are no options.
        UnknownCase{"SingleDash", {"-s", "-root", "-window-id", "0x1", "/p", "-foo"}, {}},
        UnknownCase{"ValueOfAnOption", {"/s", "--face", "--fancy", "--size", "--big"}, {}},
        UnknownCase{"CaseCounts", {"--Face", "digital"}, {"--Face"}},
        UnknownCase{"NamedWithoutItsValue", {"--fps=30", "--foo=--bar"}, {"--fps", "--foo"}}),
    [](const auto& info) { return info.param.name; });

// Each known option is the face options' reader's, taking what the table says, or one of the
// program's own.
TEST(KnownOptionsTest, FaceOptionsTakeWhatTheReaderTakes) {
  const std::vector<std::string_view> own{"--every-monitor", "--root", "--window-id", "--help",
                                          "--version"};
  for (const KnownOption& option : KnownOptions()) {
    // The 50 gives options with a value something to consume; for a flag it is an extra argument
    // that must be left alone.
    const Args args{std::string(option.Name), "50"};
    FaceChoices choices;
    const auto read = ReadFaceOption(args, 0, choices);
    // The reader returns the number of arguments it used, or an error when it knows the option but
    // rejects 50 as its value. An error therefore counts as two: the option and its value.
    const std::size_t taken =
        std::holds_alternative<FaceOptionError>(read) ? 2 : std::get<std::size_t>(read);
    // Zero means the reader does not know the option, so it has to be one the program handles
    // itself.
    if (taken == 0) {
      EXPECT_NE(std::find(own.begin(), own.end(), option.Name), own.end()) << option.Name;
    } else {
      EXPECT_EQ(taken, option.TakesValue ? 2u : 1u) << option.Name;
    }
  }
  // The loop cannot check the value flag of the program's own options, as the reader ignores them,
  // so two are checked directly.
  EXPECT_TRUE(FindKnownOption("--window-id")->TakesValue);
  EXPECT_FALSE(FindKnownOption("--every-monitor")->TakesValue);
  // The lookup wants the exact name, so a joined argument has to be split before it.
  EXPECT_EQ(FindKnownOption("--face=digital"), nullptr);
}

}  // namespace
}  // namespace chronavia
