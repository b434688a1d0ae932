/*
 * Checks the messages for a display that cannot be opened. One table feeds the same variables to
 * DisplayNamed and NoDisplayLine, so that the yes-or-no answer and the wording are held together
 * in each case. A separate test covers NoXDisplayLine, which takes no input.
 */
#include "app/no_display.h"

#include <gtest/gtest.h>

#include <string>

namespace chronavia {
namespace {

struct DisplayCase {
  // Becomes the suffix of the test's name, so it must be unique and hold only letters, digits and
  // underscores.
  const char* name;
  // In the order DISPLAY, WAYLAND_DISPLAY, QT_QPA_PLATFORM. Null and empty text both count as not
  // set.
  DisplayVariables variables;
  bool named;
  std::string line;
};

class NoDisplayTest : public testing::TestWithParam<DisplayCase> {};

TEST_P(NoDisplayTest, SaysWhichDisplay) {
  EXPECT_EQ(DisplayNamed(GetParam().variables), GetParam().named);
  EXPECT_EQ(NoDisplayLine(GetParam().variables), GetParam().line);
}

// LongValueCut keeps 40 characters of the value: 16 of host and screen, a '?' for the line break
// and 23 digits. The last 8 digits give way to an ellipsis in UTF-8.
INSTANTIATE_TEST_SUITE_P(
    Table, NoDisplayTest,
    testing::Values(
        DisplayCase{"NoneSet",
                    {},
                    false,
                    "chronavia: no display: neither DISPLAY nor WAYLAND_DISPLAY is set"},
        DisplayCase{"SetEmpty",
                    {"", "", ""},
                    false,
                    "chronavia: no display: neither DISPLAY nor WAYLAND_DISPLAY is set"},
        DisplayCase{"X11", {":57"}, true, "chronavia: cannot open the display (DISPLAY=':57')"},
        DisplayCase{"Wayland",
                    {nullptr, "wayland-9"},
                    true,
                    "chronavia: cannot open the display (WAYLAND_DISPLAY='wayland-9')"},
        DisplayCase{"All",
                    {":1", "wayland-1", "xcb"},
                    true,
                    "chronavia: cannot open the display (DISPLAY=':1', "
                    "WAYLAND_DISPLAY='wayland-1', QT_QPA_PLATFORM='xcb')"},
        // A platform that Qt is told to take may need no display.
        DisplayCase{"PlatformOnly",
                    {nullptr, nullptr, "offscreen"},
                    true,
                    "chronavia: cannot open the display (QT_QPA_PLATFORM='offscreen')"},
        DisplayCase{"LongValueCut",
                    {"host.example:0.0\n0123456789012345678901234567890"},
                    true,
                    "chronavia: cannot open the display (DISPLAY='host.example:0.0?"
                    "01234567890123456789012\xE2\x80\xA6')"}),
    [](const auto& info) { return info.param.name; });

TEST(NoXDisplayTest, NamesTheVariable) {
  const std::string line = NoXDisplayLine();
  // A backward search from position 0 can match only at the very start, so this tests for the
  // prefix.
  EXPECT_EQ(line.rfind("chronavia: ", 0), 0u);
  EXPECT_NE(line.find("(DISPLAY)"), std::string::npos);
  EXPECT_EQ(line.find('\n'), std::string::npos);
}

}  // namespace
}  // namespace chronavia
