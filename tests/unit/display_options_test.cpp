/*
 * Checks how display options on a command line turn into a FaceChoices value or into the text of a
 * refusal. Two tables drive it: one of arguments that are accepted, one of arguments that are
 * refused. Accepted rows are used in both directions, from arguments to choices for three
 * programs, and from choices to words that PlanStart must read back unchanged. Refused rows
 * compare the whole message, so a change of wording or of the allowed range shows up here.
 */
#include "cli/display_options.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "app/start_plan.h"

namespace chronavia {
namespace {

using Args = std::vector<std::string>;

// The display options of the arguments, read in their order, or the first refusal's text.
std::variant<FaceChoices, std::string> Read(Program program, const Args& args) {
  // Starts from the defaults and is filled by one option after another, so a later option
  // overrides an earlier one: "--face digital --face analog" ends equal to the default choices.
  FaceChoices choices;
  for (const GivenOption& given : ReadOptions(program, args).Given) {
    // Returns at the first refusal and drops the choices gathered so far. For "--size 20 --face
    // round" the result is the text about 20, and "round" is never looked at.
    if (const auto refusal = ReadDisplayOption(program, given, choices)) {
      return RefusalText(*refusal);
    }
  }
  return choices;
}

// One accepted command line, without a program name. Fields that a row leaves out of its expected
// value keep their defaults. The name becomes part of the test's name, so it must be unique in its
// table and hold only letters, digits or underscores.
struct ChoicesCase {
  const char* name;
  Args args;
  FaceChoices expected;
};

class DisplayOptionsTest : public testing::TestWithParam<ChoicesCase> {};

// The programs read the display options alike (the monitors are not the snapshot's).
TEST_P(DisplayOptionsTest, ReadAlikeByEachProgram) {
  for (const Program program : {Program::Saver, Program::Snapshot, Program::Idle}) {
    // A copy for each program, as the snapshot's change below must not reach the next one.
    FaceChoices expected = GetParam().expected;
    if (program == Program::Snapshot) expected.EveryMonitor = false;
    const auto read = Read(program, GetParam().args);
    // Must stay an ASSERT: std::get on the next line would throw if a refusal were held. The
    // refusal's text after << is evaluated only when the check fails.
    ASSERT_TRUE(std::holds_alternative<FaceChoices>(read)) << std::get<std::string>(read);
    EXPECT_EQ(std::get<FaceChoices>(read), expected);
  }
}

// chronavia-idle hands the choices on as words: the saver reads the same choices from them.
TEST_P(DisplayOptionsTest, TheWordsGiveTheSaverTheSameChoices) {
  // The mode comes first, so that the plan is a full-screen run. The expected choices are used
  // unadjusted here, EveryMonitor included, since the saver is the reader.
  Args args{"/s"};
  for (std::string& word : DisplayOptionWords(GetParam().expected)) args.push_back(word);
  const StartPlan plan = PlanStart(args);
  ASSERT_EQ(plan.Action, StartAction::Run);
  EXPECT_TRUE(plan.Messages.empty());
  EXPECT_EQ(plan.Choices, GetParam().expected);
}

// The sizes 30 and 100 are the ends of the accepted range. An expected value of {} stands for the
// default choices.
INSTANTIATE_TEST_SUITE_P(
    Table, DisplayOptionsTest,
    testing::Values(
        ChoicesCase{"None", {"/s"}, {}}, ChoicesCase{"NoArguments", {}, {}},
        ChoicesCase{"Switches",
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
        ChoicesCase{"DigitalWithEquals", {"--face=digital"}, {.Digital = true}},
        ChoicesCase{"SizeLowest", {"/s", "--size", "30"}, {.SizePercent = 30}},
        ChoicesCase{"SizeFull", {"/s", "--size=100"}, {.SizePercent = 100}},
        ChoicesCase{"SizeLeadingZeros", {"/s", "--size", "0050"}, {.SizePercent = 50}},
        // Other arguments stay ignored, XScreenSaver's window option among them. An option
        // in the mode argument's place (which it makes full screen) counts.
        ChoicesCase{"OthersIgnored",
                    {"--sweep", "-window-id", "0x1a00003", "--fps", "extra", "--no-date"},
                    {.Sweep = true, .NoDate = true}},
        ChoicesCase{"ValueIsNotReadAsAnOption",
                    {"/s", "--size", "50", "--shift"},
                    {.SizePercent = 50, .Shift = true}}),
    [](const auto& info) { return info.param.name; });

// One refused command line, with the message as the saver words it; the test derives the
// snapshot's wording from it.
struct RefusalCase {
  const char* name;
  Args args;
  const char* refusal;
};

class DisplayOptionRefusalTest : public testing::TestWithParam<RefusalCase> {};

TEST_P(DisplayOptionRefusalTest, InOneFormForBothPrograms) {
  for (const Program program : {Program::Saver, Program::Snapshot}) {
    const auto read = Read(program, GetParam().args);
    ASSERT_TRUE(std::holds_alternative<std::string>(read));
    std::string expected = GetParam().refusal;
    // The snapshot draws the preview's small clock too.
    if (program == Program::Snapshot) {
      // Just the --face messages contain this list, and 17 is its length with both brackets. "...
      // for --face (analog, digital)" becomes "... for --face (analog, digital, preview)", while
      // --size messages stay as they are.
      if (const auto at = expected.find("(analog, digital)"); at != std::string::npos) {
        expected.replace(at, 17, "(analog, digital, preview)");
      }
    }
    EXPECT_EQ(std::get<std::string>(read), expected);
  }
}

// 29 and 101 lie just outside the range. An empty value ("--size=") is invalid, whereas an option
// at the end of the line with nothing after it is missing its value. "-50" is taken as the value
// of --size, not as another option.
INSTANTIATE_TEST_SUITE_P(
    Table, DisplayOptionRefusalTest,
    testing::Values(
        RefusalCase{"SizeBelow", {"/s", "--size", "29"}, "invalid value '29' for --size (30-100)"},
        RefusalCase{
            "SizeAbove", {"/s", "--size", "101"}, "invalid value '101' for --size (30-100)"},
        RefusalCase{"SizeNegative", {"--size", "-50"}, "invalid value '-50' for --size (30-100)"},
        RefusalCase{"SizeWithUnit", {"--size", "50%"}, "invalid value '50%' for --size (30-100)"},
        RefusalCase{"SizeEmpty", {"--size="}, "invalid value '' for --size (30-100)"},
        RefusalCase{"SizeHuge",
                    {"--size", "99999999999"},
                    "invalid value '99999999999' for --size (30-100)"},
        RefusalCase{"SizeMissing", {"/s", "--size"}, "missing value for --size (30-100)"},
        RefusalCase{"FaceUnknown",
                    {"/s", "--face", "round"},
                    "invalid value 'round' for --face (analog, digital)"},
        RefusalCase{
            "FaceCase", {"--face=Digital"}, "invalid value 'Digital' for --face (analog, digital)"},
        RefusalCase{"FaceMissing",
                    {"/s", "--no-date", "--face"},
                    "missing value for --face (analog, digital)"},
        // The first in their order.
        RefusalCase{"FirstRefused",
                    {"--size", "20", "--face", "round"},
                    "invalid value '20' for --size (30-100)"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace chronavia
