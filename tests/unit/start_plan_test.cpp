/*
 * Checks the decision made from the command line before anything starts: run, show the usage, show
 * the version or refuse, together with the lines to print. PlanStart returns these in one
 * StartPlan, along with the split arguments and the display choices read from them. A table covers
 * the action and its messages, and a separate test covers the arguments and choices. The expected
 * messages are whole lines, so a change of wording in the program has to be made here too.
 */
#include "app/start_plan.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace chronavia {
namespace {

using Args = std::vector<std::string>;
using Lines = std::vector<std::string>;

struct PlanCase {
  const char* name;
  Args args;
  StartAction action;
  // Compared as a whole and in order; an empty list means that nothing may be printed.
  Lines messages;
};

// The table's tests run under the suite name Table/PlanStartTest, which is why the plain TEST
// further down can use PlanStartTest without clashing with this fixture.
class PlanStartTest : public testing::TestWithParam<PlanCase> {};

TEST_P(PlanStartTest, ActionAndLines) {
  const StartPlan plan = PlanStart(GetParam().args);
  EXPECT_EQ(plan.Action, GetParam().action);
  EXPECT_EQ(plan.Messages, GetParam().messages);
}

// The limits for --size are tried from both sides, with 20 below 30 and 101 above 100. In
// LongValueCut 45 digits shrink to 40 and an ellipsis; in LongUnknownCut the 40 include the
// dashes: 2 + 26 letters + 10 digits + "ab". UnknownWarnedOfInOrder also shows that -root with one
// dash draws no warning, while --Foo does.
INSTANTIATE_TEST_SUITE_P(
    Table, PlanStartTest,
    testing::Values(
        PlanCase{"NoArguments", {}, StartAction::Run, {}},
        PlanCase{"Defaults", {"/s"}, StartAction::Run, {}},
        PlanCase{"Help", {"--help"}, StartAction::ShowUsage, {}},
        PlanCase{"Version", {"--version"}, StartAction::ShowVersion, {}},
        // Asked for, help wins over what would be refused or warned of.
        PlanCase{"HelpBeforeRefusals",
                 {"/s", "--size", "20", "--shift=1", "--foo", "--help"},
                 StartAction::ShowUsage,
                 {}},
        PlanCase{"HelpInAnyMode", {"/p", "0x1234", "--version"}, StartAction::ShowVersion, {}},
        PlanCase{"BadValue",
                 {"/s", "--size", "20"},
                 StartAction::Refuse,
                 {"chronavia: --size: '20' is no percentage from 30 to 100"}},
        PlanCase{"BadValueWithEquals",
                 {"--root", "--face=round"},
                 StartAction::Refuse,
                 {"chronavia: --face: 'round' is no face (analog, digital)"}},
        PlanCase{"LongValueCut",
                 {"/s", "--size=123456789012345678901234567890123456789012345"},
                 StartAction::Refuse,
                 {"chronavia: --size: '1234567890123456789012345678901234567890\xE2\x80\xA6' is no "
                  "percentage from 30 to 100"}},
        PlanCase{"FlagGivenAValue",
                 {"/s", "--shift=1"},
                 StartAction::Refuse,
                 {"chronavia: --shift: takes no value ('1' given)"}},
        // A hack that took it for none would cover the whole screen, not the host's pane.
        PlanCase{"NoWindow",
                 {"--root", "--window-id=junk"},
                 StartAction::Refuse,
                 {"chronavia: --window-id: 'junk' is no window"}},
        // Refused in any mode: it cannot be read as the flag.
        PlanCase{"FlagGivenAValueInTheDialog",
                 {"/c", "--version=2"},
                 StartAction::Refuse,
                 {"chronavia: --version: takes no value ('2' given)"}},
        // Only full-screen mode reads the display options.
        PlanCase{"DisplayOptionsIgnoredInTheDialog", {"/c", "--size", "20"}, StartAction::Run, {}},
        PlanCase{"UnknownWarnedOfInOrder",
                 {"/s", "--fps=30", "--shift", "-root", "--Foo"},
                 StartAction::Run,
                 {"chronavia: --fps: unknown option, ignored",
                  "chronavia: --Foo: unknown option, ignored"}},
        PlanCase{"UnknownInThePreview",
                 {"/p", "0x1234", "--foo"},
                 StartAction::Run,
                 {"chronavia: --foo: unknown option, ignored"}},
        PlanCase{"LongUnknownCut",
                 {"--abcdefghijklmnopqrstuvwxyz0123456789abcdefghij"},
                 StartAction::Run,
                 {"chronavia: --abcdefghijklmnopqrstuvwxyz0123456789ab\xE2\x80\xA6: unknown "
                  "option, ignored"}},
        // A refusal comes alone.
        PlanCase{"RefusalWithoutWarnings",
                 {"/s", "--foo", "--size", "101"},
                 StartAction::Refuse,
                 {"chronavia: --size: '101' is no percentage from 30 to 100"}}),
    [](const auto& info) { return info.param.name; });

TEST(PlanStartTest, ModesReadTheSplitArguments) {
  const StartPlan plan =
      PlanStart(Args{"--root", "--face=digital", "--size=50", "--window-id=0x1a00003"});
  EXPECT_EQ(plan.Action, StartAction::Run);
  // Each --name=value becomes two arguments and --root stays as it is, so four arguments turn into
  // seven. Code that reads plan.Args therefore finds a value in the element after its option.
  EXPECT_EQ(plan.Args,
            (Args{"--root", "--face", "digital", "--size", "50", "--window-id", "0x1a00003"}));
  // Face and size are the only choices given, so the remaining fields must equal those of a
  // default FaceChoices.
  EXPECT_EQ(plan.Choices, (FaceChoices{.Digital = true, .SizePercent = 50}));

  // The preview reads no display option.
  const StartPlan preview = PlanStart(Args{"/p", "0x1234", "--face=digital"});
  // The split happens in this mode too, even though the choices below stay at their defaults.
  EXPECT_EQ(preview.Args, (Args{"/p", "0x1234", "--face", "digital"}));
  EXPECT_EQ(preview.Choices, FaceChoices{});
}

}  // namespace
}  // namespace chronavia
