/*
 * Checks what the program decides to do from its arguments and from the value of
 * XSCREENSAVER_WINDOW: run, show the usage or the version, or refuse. PlanStart returns that
 * decision together with the lines to print, and the table compares both. Further tests look at
 * what a run goes on to use: the split arguments, the display choices and the host's window. The
 * last two cover messages built apart from a plan. The variable comes in as a parameter, so the
 * tests need not change the environment.
 */
#include "app/start_plan.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace chronavia {
namespace {

using Args = std::vector<std::string>;
using Lines = std::vector<std::string>;

// One row of the table: the two inputs of PlanStart and the two results compared. The variable
// stands last because it has a default, so rows that do not need it can leave it out.
struct PlanCase {
  const char* name;
  Args args;
  StartAction action;
  // Compared as a list, so the number and the order of the lines count. An empty list demands that
  // nothing is said.
  Lines messages;
  // Null stands for a variable that is not set. An empty string is a separate input, and
  // EmptyVariableIsUnset expects it to end the same way.
  const char* xscreensaverWindow = nullptr;
};

class PlanStartTest : public testing::TestWithParam<PlanCase> {};

// Checks only the decision and the lines; a row that runs says nothing about which window or
// choices were taken, which the tests below the table do.
TEST_P(PlanStartTest, ActionAndLines) {
  const StartPlan plan = PlanStart(GetParam().args, GetParam().xscreensaverWindow);
  EXPECT_EQ(plan.Action, GetParam().action);
  EXPECT_EQ(plan.Messages, GetParam().messages);
}

// The upper limit is 29 bits, 536870911 in decimal, so 0x7fffff01 in the table lies beyond it.
// This is a std::string so that the rows can append it to a literal with +.
const std::string kWindowIds =
    "(an X window id, decimal or hexadecimal as 0x1a00005, 1-0x1fffffff)";

// Refusals quote an option as it was typed, so -window-id keeps its single dash, and the variable
// is named in the same place. The cut falls after forty characters: the 45-digit size keeps 40
// digits, and the long unknown option keeps its two dashes, 26 letters, ten digits and "ab", which
// drops the byte 9B at its end. In ControlsShown the pair C2 9B, the byte 1B and the byte FF give
// one question mark each. 27262981 is 0x1a00005 in decimal, so both spellings of one id are
// accepted.
INSTANTIATE_TEST_SUITE_P(
    Table, PlanStartTest,
    testing::Values(
        PlanCase{"NoArguments", {}, StartAction::Run, {}},
        PlanCase{"Defaults", {"/s"}, StartAction::Run, {}},
        PlanCase{"Help", {"--help"}, StartAction::ShowUsage, {}},
        PlanCase{"Version", {"--version"}, StartAction::ShowVersion, {}},
        // Asked for, help wins over what would be refused or warned of.
        PlanCase{"HelpBeforeRefusals",
                 {"/s", "--size", "20", "--shift=1", "--foo", "--window-id", "-5", "--help"},
                 StartAction::ShowUsage,
                 {}},
        PlanCase{"HelpInAnyMode", {"/p", "0x1234", "--version"}, StartAction::ShowVersion, {}},
        PlanCase{"BadValue",
                 {"/s", "--size", "20"},
                 StartAction::Refuse,
                 {"chronavia: invalid value '20' for --size (30-100)"}},
        PlanCase{"BadValueWithEquals",
                 {"--root", "--face=round"},
                 StartAction::Refuse,
                 {"chronavia: invalid value 'round' for --face (analog, digital)"}},
        PlanCase{"ThePreviewIsTheSnapshotsAlone",
                 {"/s", "--face", "preview"},
                 StartAction::Refuse,
                 {"chronavia: invalid value 'preview' for --face (analog, digital)"}},
        PlanCase{"MissingValue",
                 {"/s", "--no-date", "--size"},
                 StartAction::Refuse,
                 {"chronavia: missing value for --size (30-100)"}},
        PlanCase{"LongValueCut",
                 {"/s", "--size=123456789012345678901234567890123456789012345"},
                 StartAction::Refuse,
                 {"chronavia: invalid value '1234567890123456789012345678901234567890\xE2\x80\xA6' "
                  "for --size (30-100)"}},
        // The 8-bit CSI of a value reaches no terminal.
        PlanCase{"ControlsShown",
                 {"/s", "--size",
                  "\xC2\x9B"
                  "2J\x1B[1m\xFF"},
                 StartAction::Refuse,
                 {"chronavia: invalid value '?2J?[1m?' for --size (30-100)"}},
        PlanCase{"SwitchGivenAValue",
                 {"/s", "--shift=1"},
                 StartAction::Refuse,
                 {"chronavia: invalid value '1' for --shift (takes no value)"}},
        // A hack that took it for none would cover the whole screen, not the host's pane.
        PlanCase{"NoWindowId",
                 {"--root", "--window-id=junk"},
                 StartAction::Refuse,
                 {"chronavia: invalid value 'junk' for --window-id " + kWindowIds}},
        PlanCase{"WindowIdBeyond29Bits",
                 {"--root", "--window-id", "0x7fffff01"},
                 StartAction::Refuse,
                 {"chronavia: invalid value '0x7fffff01' for --window-id " + kWindowIds}},
        PlanCase{"NegativeWindowId",
                 {"--window-id", "-5"},
                 StartAction::Refuse,
                 {"chronavia: invalid value '-5' for --window-id " + kWindowIds}},
        PlanCase{"DollarWindowId",
                 {"-window-id", "$1F"},
                 StartAction::Refuse,
                 {"chronavia: invalid value '$1F' for -window-id " + kWindowIds}},
        PlanCase{"WindowIdMissing",
                 {"--root", "--window-id"},
                 StartAction::Refuse,
                 {"chronavia: missing value for --window-id " + kWindowIds}},
        // Each window option must name a window id, also after one that does.
        PlanCase{"SecondWindowIdBad",
                 {"--root", "--window-id", "0x1a00005", "-window-id", "0"},
                 StartAction::Refuse,
                 {"chronavia: invalid value '0' for -window-id " + kWindowIds}},
        PlanCase{"VariableNoWindowId",
                 {"--root"},
                 StartAction::Refuse,
                 {"chronavia: invalid value 'abc' for XSCREENSAVER_WINDOW " + kWindowIds},
                 "abc"},
        PlanCase{"VariableZero",
                 {"--root"},
                 StartAction::Refuse,
                 {"chronavia: invalid value '0' for XSCREENSAVER_WINDOW " + kWindowIds},
                 "0"},
        // What the daemons pass: XScreenSaver's hexadecimal, MATE's and xsecurelock's decimal.
        PlanCase{"DaemonsWindows",
                 {"--root", "-window-id", "0x1a00005"},
                 StartAction::Run,
                 {},
                 "0x1a00005"},
        PlanCase{"DecimalVariable", {"--root"}, StartAction::Run, {}, "27262981"},
        PlanCase{"EmptyVariableIsUnset", {"--root"}, StartAction::Run, {}, ""},
        // The option names the window; the variable is not read then.
        PlanCase{"OptionBeforeVariable",
                 {"--root", "--window-id", "0x1a00005"},
                 StartAction::Run,
                 {},
                 "abc"},
        // Only full-screen mode reads the variable and the options.
        PlanCase{"VariableIgnoredInTheDialog", {"/c"}, StartAction::Run, {}, "abc"},
        PlanCase{"DisplayOptionsIgnoredInTheDialog",
                 {"/c", "--size", "20", "--window-id", "x"},
                 StartAction::Run,
                 {}},
        // Refused in any mode: it cannot be read as the switch.
        PlanCase{"SwitchGivenAValueInTheDialog",
                 {"/c", "--version=2"},
                 StartAction::Refuse,
                 {"chronavia: invalid value '2' for --version (takes no value)"}},
        PlanCase{"UnknownWarnedOfInOrder",
                 {"/s", "--fps=30", "--shift", "-root", "--Foo"},
                 StartAction::Run,
                 {"chronavia: unknown option '--fps', ignored",
                  "chronavia: unknown option '--Foo', ignored"}},
        PlanCase{"TheSnapshotsOptionsUnknown",
                 {"/s", "--picture", "1x1"},
                 StartAction::Run,
                 {"chronavia: unknown option '--picture', ignored"}},
        PlanCase{"UnknownInThePreview",
                 {"/p", "0x1234", "--foo"},
                 StartAction::Run,
                 {"chronavia: unknown option '--foo', ignored"}},
        PlanCase{
            "LongUnknownCut",
            {"--abcdefghijklmnopqrstuvwxyz0123456789abcdefghij\x9B"},
            StartAction::Run,
            {"chronavia: unknown option '--abcdefghijklmnopqrstuvwxyz0123456789ab\xE2\x80\xA6', "
             "ignored"}},
        // A refusal comes alone; a bad display option before a bad window.
        PlanCase{"RefusalWithoutWarnings",
                 {"/s", "--foo", "--window-id", "x", "--size", "101"},
                 StartAction::Refuse,
                 {"chronavia: invalid value '101' for --size (30-100)"}}),
    [](const auto& info) { return info.param.name; });

// Follows arguments in the "=" form through the plan: they are split into option and value first,
// and the choices and the window agree with the split list.
TEST(PlanStartTest, ModesReadTheSplitArguments) {
  const StartPlan plan =
      PlanStart(Args{"--root", "--face=digital", "--size=50", "--window-id=0x1a00003"});
  EXPECT_EQ(plan.Action, StartAction::Run);
  // Four arguments become seven, as --size=50 turns into "--size" and "50" while --root has
  // nothing to split. The order is kept.
  EXPECT_EQ(plan.Args,
            (Args{"--root", "--face", "digital", "--size", "50", "--window-id", "0x1a00003"}));
  // Fields not named here must still have their defaults, so the comparison also catches a choice
  // that was set by mistake.
  EXPECT_EQ(plan.Choices, (FaceChoices{.Digital = true, .SizePercent = 50}));
  // The window keeps its number together with the option that named it and the text as given,
  // which a later message about the window can quote.
  EXPECT_EQ(plan.Window, (HackWindow{0x1a00003, "--window-id", "0x1a00003"}));

  // The preview reads no display option.
  const StartPlan preview = PlanStart(Args{"/p", "0x1234", "--face=digital"}, "0x1a00003");
  // The splitting does not depend on the mode: the face is separated here too, although the
  // choices below stay at their defaults.
  EXPECT_EQ(preview.Args, (Args{"/p", "0x1234", "--face", "digital"}));
  EXPECT_EQ(preview.Choices, FaceChoices{});
  // A valid id was passed as the variable, so the empty result shows that it was left unread and
  // not that it was refused.
  EXPECT_EQ(preview.Window, std::nullopt);
}

TEST(PlanStartTest, TheWindowWhereADaemonNamesOne) {
  // The source is the variable's name here, where an option would give its own spelling.
  EXPECT_EQ(PlanStart(Args{"--root"}, "27262981").Window,
            (HackWindow{27262981, "XSCREENSAVER_WINDOW", "27262981"}));
  // The first option wins, as XScreenSaver's settings preview passes both.
  EXPECT_EQ(PlanStart(Args{"--root", "-window-id", "0x2", "--window-id", "0x3"}, "0x4").Window,
            (HackWindow{2, "-window-id", "0x2"}));
  // With neither a window option nor a variable the plan holds no window, which is distinct from a
  // window with the number 0.
  EXPECT_EQ(PlanStart(Args{"/s"}).Window, std::nullopt);
}

// The line is built from the window alone. It has the form of the refusals in the table, with
// another reason in the brackets.
TEST(NoSuchWindowLineTest, NamesWhereTheWindowWasNamed) {
  // The text is repeated as it was given: 0x1a00005 stays hexadecimal and is not rebuilt from the
  // number.
  EXPECT_EQ(NoSuchWindowLine({0x1a00005, "--window-id", "0x1a00005"}),
            "chronavia: invalid value '0x1a00005' for --window-id (no such window on the display)");
  EXPECT_EQ(
      NoSuchWindowLine({31, "XSCREENSAVER_WINDOW", "31"}),
      "chronavia: invalid value '31' for XSCREENSAVER_WINDOW (no such window on the display)");
}

// The reason is passed in by the caller and ends the line unchanged.
TEST(NotWrittenLineTest, SaysWhatFailed) {
  EXPECT_EQ(NotWrittenLine("No space left on device"),
            "chronavia: cannot write to standard output: No space left on device");
}

}  // namespace
}  // namespace chronavia
