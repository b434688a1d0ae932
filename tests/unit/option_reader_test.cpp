/*
 * Runs ReadOptions on small argument lists and checks what it sorts them into. Three tables share
 * one pattern, a row with the program and its arguments: the first checks the rewritten argument
 * list and the refusal, the second passes the result to FindRequest, and the third checks the
 * options given, the unknown ones and the rest. Which names count as options depends on the
 * program, so the same argument can be known in one row and unknown in another. A last test covers
 * an option that ends the list without its value.
 */
#include "cli/option_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace chronavia {
namespace {

using Args = std::vector<std::string>;

// One row: what ReadOptions gets and the list it should leave in Args. Arguments that do not split
// are kept, not dropped, so such rows repeat args in split.
struct SplitCase {
  // Becomes the end of the test's name, so GoogleTest needs it unique within the table and free of
  // blanks and punctuation.
  const char* name;
  Program program;
  Args args;
  Args split;
  const char* refused;  // the refusal's text, or null
};

class ReadOptionsSplitTest : public testing::TestWithParam<SplitCase> {};

TEST_P(ReadOptionsSplitTest, OptionValueIsOptionAndValue) {
  const ReadArguments read = ReadOptions(GetParam().program, GetParam().args);
  // Compared before the refusal is looked at, because a refusal does not empty the list: the
  // refused rows expect their arguments here unchanged.
  EXPECT_EQ(read.Args, GetParam().split);
  if (GetParam().refused) {
    // ASSERT ends the test here, as the next line dereferences Refused and must not run on an
    // empty one.
    ASSERT_TRUE(read.Refused);
    EXPECT_EQ(RefusalText(*read.Refused), GetParam().refused);
  } else {
    EXPECT_FALSE(read.Refused);
  }
}

constexpr Program kSaver = Program::Saver;
constexpr Program kSnapshot = Program::Snapshot;

// Only the first "=" splits, so --face=a=b gives --face and a=b. An empty remainder still counts
// as a value: --size= gives --size and an empty string, and for the same reason --help= is refused
// as a switch given a value.
INSTANTIATE_TEST_SUITE_P(
    Table, ReadOptionsSplitTest,
    testing::Values(
        SplitCase{"Nothing", kSaver, {}, {}, nullptr},
        SplitCase{"ValuesOfKnownOptions",
                  kSaver,
                  {"/s", "--face=digital", "--size=50", "--window-id=0x1a00003"},
                  {"/s", "--face", "digital", "--size", "50", "--window-id", "0x1a00003"},
                  nullptr},
        // The snapshot takes every "=" form the saver takes, and its own.
        SplitCase{"SnapshotValues",
                  kSnapshot,
                  {"--face=digital", "--size=50", "--picture=640x480", "--time=2005-03-07 10:08:30",
                   "--dpi=192"},
                  {"--face", "digital", "--size", "50", "--picture", "640x480", "--time",
                   "2005-03-07 10:08:30", "--dpi", "192"},
                  nullptr},
        SplitCase{"FirstEqualsSplits", kSaver, {"--face=a=b"}, {"--face", "a=b"}, nullptr},
        SplitCase{"EmptyValue", kSaver, {"--size="}, {"--size", ""}, nullptr},
        // What it carries is no argument of ours: --foo=--help asks for nothing.
        SplitCase{"UnknownOption",
                  kSaver,
                  {"--fps=30", "--foo=--help"},
                  {"--fps=30", "--foo=--help"},
                  nullptr},
        // Only what starts with "--" splits: mode arguments, single dashes and values stay
        // whole.
        SplitCase{"SingleDashAndValues",
                  kSaver,
                  {"/s", "-x=1", "a=b", "--size", "=50", "-window-id=0x1"},
                  {"/s", "-x=1", "a=b", "--size", "=50", "-window-id=0x1"},
                  nullptr},
        SplitCase{"OutputKeepsItsEquals", kSnapshot, {"-o", "a=b.png"}, {"-o", "a=b.png"}, nullptr},
        // A switch given a value stays whole, so that nothing reads it as given; the first is
        // the refusal.
        SplitCase{"SwitchGivenAValue",
                  kSaver,
                  {"/s", "--shift=1", "--sweep=yes"},
                  {"/s", "--shift=1", "--sweep=yes"},
                  "invalid value '1' for --shift (takes no value)"},
        SplitCase{"HelpGivenAValue",
                  kSnapshot,
                  {"--help="},
                  {"--help="},
                  "invalid value '' for --help (takes no value)"},
        SplitCase{"RootGivenAValue",
                  kSaver,
                  {"--root=1"},
                  {"--root=1"},
                  "invalid value '1' for --root (takes no value)"}),
    [](const auto& info) { return info.param.name; });

struct RequestCase {
  const char* name;
  Program program;
  Args args;
  const char* request;  // the name of the option found, or null
};

class FindRequestTest : public testing::TestWithParam<RequestCase> {};

// The result of ReadOptions goes straight into FindRequest, so a failing row can stem from either
// of them.
TEST_P(FindRequestTest, FirstHelpOrVersionOutsideValues) {
  const ReadArguments read = ReadOptions(GetParam().program, GetParam().args);
  const GivenOption* request = FindRequest(read);
  // A null request in the row means that none may be found. The return keeps such rows away from
  // the checks below, which need a pointer.
  if (!GetParam().request) {
    EXPECT_EQ(request, nullptr);
    return;
  }
  ASSERT_NE(request, nullptr);
  EXPECT_EQ(request->Name, GetParam().request);
}

// The order of the arguments decides, not a rank among the requests: --version before --help finds
// --version. An option that takes a value claims the next argument even if that looks like a
// request, so --face --help finds nothing. The name must also belong to the program: -h is found
// for the snapshot but not for the saver, and --version the other way round.
INSTANTIATE_TEST_SUITE_P(
    Table, FindRequestTest,
    testing::Values(RequestCase{"None", kSaver, {"/s", "--shift"}, nullptr},
                    RequestCase{"Help", kSaver, {"--help"}, "--help"},
                    RequestCase{"Version", kSaver, {"--version"}, "--version"},
                    RequestCase{"AfterTheMode", kSaver, {"/c", "--help"}, "--help"},
                    RequestCase{"FirstWins", kSaver, {"--version", "--help"}, "--version"},
                    RequestCase{"ValueOfAnOption", kSaver, {"/s", "--face", "--help"}, nullptr},
                    RequestCase{"ValueOfTheWindow", kSaver, {"--window-id", "--version"}, nullptr},
                    RequestCase{"ValueOfTheOldWindow", kSaver, {"-window-id", "--help"}, nullptr},
                    RequestCase{"SingleDash", kSaver, {"-help", "-version", "-h"}, nullptr},
                    RequestCase{"GivenAValue", kSaver, {"--help=1"}, nullptr},
                    // The snapshot's own short name, and no --version.
                    RequestCase{"SnapshotShort", kSnapshot, {"-o", "a.png", "-h"}, "-h"},
                    RequestCase{"SnapshotVersion", kSnapshot, {"--version"}, nullptr},
                    RequestCase{"ValueOfTheOutput", kSnapshot, {"-o", "--help"}, nullptr}),
    [](const auto& info) { return info.param.name; });

// One row: the arguments and the three lists they should fall into. The value of a known option
// belongs in none of the three, so ValueOfAnOption expects --fancy and --big nowhere.
struct SortCase {
  const char* name;
  Program program;
  Args args;
  Args given;  // the names of the options given, in order
  Args unknown;
  Args others;
};

class ReadOptionsSortTest : public testing::TestWithParam<SortCase> {};

TEST_P(ReadOptionsSortTest, GivenUnknownAndOthers) {
  const ReadArguments read = ReadOptions(GetParam().program, GetParam().args);
  Args given;
  // Given holds records rather than texts, so the names are gathered first and one comparison
  // covers both content and order.
  for (const GivenOption& option : read.Given) given.push_back(option.Name);
  EXPECT_EQ(given, GetParam().given);
  EXPECT_EQ(read.Unknown, GetParam().unknown);
  EXPECT_EQ(read.Others, GetParam().others);
}

// An unknown option claims no value: in InOrder --fps goes to unknown and its 30 to others.
// Written as --fps=30 it is listed as --fps, and the 30 does not turn up in others. AllKnown gives
// the window twice, as --window-id and -window-id, and both stay in the list under the names as
// written.
INSTANTIATE_TEST_SUITE_P(
    Table, ReadOptionsSortTest,
    testing::Values(SortCase{"AllKnown",
                             kSaver,
                             {"--root", "--face", "digital", "--size", "50", "--no-second-hand",
                              "--sweep", "--no-numbers", "--no-date", "--shift", "--every-monitor",
                              "--window-id", "0x1", "-window-id", "0x2", "--help", "--version"},
                             {"--root", "--face", "--size", "--no-second-hand", "--sweep",
                              "--no-numbers", "--no-date", "--shift", "--every-monitor",
                              "--window-id", "-window-id", "--help", "--version"},
                             {},
                             {}},
                    SortCase{"InOrder",
                             kSaver,
                             {"/s", "--fps", "30", "--foo", "--"},
                             {},
                             {"--fps", "--foo", "--"},
                             {"/s", "30"}},
                    // Mode arguments, XScreenSaver's single-dash options and values are no options.
                    SortCase{"SingleDash",
                             kSaver,
                             {"-s", "-root", "/p", "-foo"},
                             {},
                             {},
                             {"-s", "-root", "/p", "-foo"}},
                    SortCase{"ValueOfAnOption",
                             kSaver,
                             {"/s", "--face", "--fancy", "--size", "--big"},
                             {"--face", "--size"},
                             {},
                             {"/s"}},
                    SortCase{
                        "CaseCounts", kSaver, {"--Face", "digital"}, {}, {"--Face"}, {"digital"}},
                    SortCase{"NamedWithoutItsValue",
                             kSaver,
                             {"--fps=30", "--foo=--bar"},
                             {},
                             {"--fps", "--foo"},
                             {}},
                    // Each program knows only its own: the snapshot draws no monitors, the saver no
                    // picture.
                    SortCase{"SnapshotsOwn",
                             kSaver,
                             {"--picture", "1x1", "--time", "t", "--dpi", "1", "-o", "a.png"},
                             {},
                             {"--picture", "--time", "--dpi"},
                             {"1x1", "t", "1", "-o", "a.png"}},
                    SortCase{"SaversOwn",
                             kSnapshot,
                             {"--every-monitor", "--root", "--window-id", "0x1", "--version"},
                             {},
                             {"--every-monitor", "--root", "--window-id", "--version"},
                             {"0x1"}}),
    [](const auto& info) { return info.param.name; });

// With --face last, no argument is left to be its value. The option is still recorded, with an
// empty Value, so code that uses Given has to test Value before reading it.
TEST(ReadOptionsTest, AMissingValueIsGivenWithoutOne) {
  const ReadArguments read = ReadOptions(Program::Saver, Args{"/s", "--face"});
  // ASSERT, as the lines below index the first entry.
  ASSERT_EQ(read.Given.size(), 1u);
  EXPECT_EQ(read.Given[0].Spec->Id, OptionId::Face);
  EXPECT_FALSE(read.Given[0].Value);
}

}  // namespace
}  // namespace chronavia
