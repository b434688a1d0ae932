/*
 * Checks two steps on the way from a raw command line to a run mode: SplitCommandLine cuts a
 * string into arguments, and SelectMode picks configuration, preview or full screen from them.
 * Each table row becomes a test of its own. The splitting rows begin with the program, while the
 * mode rows begin with the argument behind it.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace chronavia {
namespace {

using Args = std::vector<std::string>;

// The name becomes part of the test's name, so it must be unique in its table and hold only
// letters, digits or underscores. The line is a std::string because one row carries a NUL inside
// it.
struct SplitCase {
  const char* name;
  std::string line;
  Args args;
};

class SplitCommandLineTest : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitCommandLineTest, SplitsLikeTheHost) {
  EXPECT_EQ(SplitCommandLine(GetParam().line), GetParam().args);
}

// A run of separators such as "\r\n" makes one break, and only quotes can yield an empty argument.
// The NUL row needs its explicit length of 7 (four characters, the NUL, two more); without it the
// string would already end at the NUL and the row would prove nothing.
INSTANTIATE_TEST_SUITE_P(
    Table, SplitCommandLineTest,
    testing::Values(SplitCase{"Empty", "", {}}, SplitCase{"OnlyBlanks", "  \t ", {}},
                    SplitCase{
                        "ProgramAndMode", "C:\\Chronavia.scr /s", {"C:\\Chronavia.scr", "/s"}},
                    SplitCase{"QuotedProgram",
                              "\"C:\\Program Files\\Chronavia.scr\" /p 1234",
                              {"C:\\Program Files\\Chronavia.scr", "/p", "1234"}},
                    SplitCase{"ControlCharactersSeparate",
                              "a\tb\x01"
                              "c\r\nd",
                              {"a", "b", "c", "d"}},
                    SplitCase{"QuotesGroupAndAreDropped", "x /p \" 1234\"", {"x", "/p", " 1234"}},
                    SplitCase{"QuoteInsideAnArgument", "x a\"b c\"d", {"x", "ab cd"}},
                    SplitCase{"EmptyQuotesAreAnArgument", "x /p \"\"", {"x", "/p", ""}},
                    SplitCase{"UnclosedQuoteRunsToTheEnd", "x \"12 ", {"x", "12 "}},
                    SplitCase{"NulEndsTheLine", std::string("x /c\0/s", 7), {"x", "/c"}},
                    SplitCase{"NonAsciiIsNoSeparator", "x /\xC3\xA4", {"x", "/\xC3\xA4"}}),
    [](const auto& info) { return info.param.name; });

struct ModeCase {
  const char* name;
  Args args;
  Mode mode;
};

class SelectModeTest : public testing::TestWithParam<ModeCase> {};

TEST_P(SelectModeTest, SecondCharacterOfFirstArgumentDecides) {
  EXPECT_EQ(SelectMode(GetParam().args), GetParam().mode);
}

// Whatever the first character is, a second one of c or p in either case selects configuration or
// preview, and anything else means full screen. So "--root" is full screen, its second character
// being a dash. No argument at all means configuration, but an empty one means full screen.
INSTANTIATE_TEST_SUITE_P(
    Table, SelectModeTest,
    testing::Values(
        ModeCase{"NoArgument", {}, Mode::Configuration},
        ModeCase{"SlashC", {"/c"}, Mode::Configuration},
        ModeCase{"SlashUpperC", {"/C"}, Mode::Configuration},
        ModeCase{"DashC", {"-c"}, Mode::Configuration}, ModeCase{"XC", {"xc"}, Mode::Configuration},
        ModeCase{"HandleBehindColonIgnored", {"/c:1234"}, Mode::Configuration},
        ModeCase{"SlashP", {"/p", "1234"}, Mode::Preview},
        ModeCase{"DashUpperP", {"-P", "1234"}, Mode::Preview},
        ModeCase{"PreviewWithoutHandle", {"/p"}, Mode::Preview},
        ModeCase{"CBeforeP", {"/cp"}, Mode::Configuration},
        ModeCase{"SlashS", {"/s"}, Mode::FullScreen},
        ModeCase{"DashUpperS", {"-S"}, Mode::FullScreen},
        ModeCase{"LoneS", {"s"}, Mode::FullScreen}, ModeCase{"LoneC", {"c"}, Mode::FullScreen},
        ModeCase{"LoneP", {"p"}, Mode::FullScreen}, ModeCase{"LoneSlash", {"/"}, Mode::FullScreen},
        ModeCase{"EmptyFirstArgument", {""}, Mode::FullScreen},
        ModeCase{"OnlyFirstArgumentCounts", {"/s", "/c"}, Mode::FullScreen},
        ModeCase{"XScreenSaverRoot", {"--root"}, Mode::FullScreen},
        // The second character, not the second byte, of a UTF-8 argument.
        ModeCase{"MultiByteFirstCharacter",
                 {"\xC3\xA4"
                  "c"},
                 Mode::Configuration},
        ModeCase{"MultiByteSecondCharacter", {"/\xC3\xA7"}, Mode::FullScreen}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace chronavia
