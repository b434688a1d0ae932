/*
 * Checks how the window to draw in is found from the arguments and an environment value, and how a
 * badly named one is reported. XScreenSaverWindow skips what it cannot read and may end with
 * nullopt, while WindowIdError turns the same bad argument into an error.
 */
#include "app/xscreensaver.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace chronavia {
namespace {

using Args = std::vector<std::string>;

TEST(XScreenSaverWindowTest, ArgumentFirstThenEnvironment) {
  EXPECT_EQ(XScreenSaverWindow(Args{"--root", "--window-id", "0x1e00003"}, nullptr), 0x1e00003u);
  // Decimal and hexadecimal are both read: 31457283 is 0x1e00003. The argument wins over the
  // environment's 0x200.
  EXPECT_EQ(XScreenSaverWindow(Args{"-window-id", "31457283"}, "0x200"), 31457283u);
  EXPECT_EQ(XScreenSaverWindow(Args{"--root"}, "0x1e00003"), 0x1e00003u);
  EXPECT_EQ(XScreenSaverWindow(Args{"--root"}, "31457283"), 31457283u);
  // An unreadable argument falls through to the environment here.
  EXPECT_EQ(XScreenSaverWindow(Args{"--window-id", "junk"}, "0x200"), 0x200u);
}

TEST(XScreenSaverWindowTest, NothingNamedMeansAWindowOfOurOwn) {
  EXPECT_EQ(XScreenSaverWindow(Args{"/s"}, nullptr), std::nullopt);
  EXPECT_EQ(XScreenSaverWindow(Args{"--window-id"}, nullptr), std::nullopt);
  EXPECT_EQ(XScreenSaverWindow(Args{"/s"}, ""), std::nullopt);
  // Zero counts as no window, just like text with trailing junk.
  EXPECT_EQ(XScreenSaverWindow(Args{"/s"}, "0"), std::nullopt);
  EXPECT_EQ(XScreenSaverWindow(Args{"/s"}, "0x12zz"), std::nullopt);
}

TEST(WindowIdErrorTest, ANamedWindowMustBeOne) {
  EXPECT_EQ(WindowIdError(Args{"--root", "--window-id", "0x1e00003", "-window-id", "12"}),
            std::nullopt);
  EXPECT_EQ(WindowIdError(Args{"/s", "--root"}), std::nullopt);
  // The third list has a good value before the bad one, so checking must go on past the first; the
  // last ends without a value.
  for (const Args& args :
       {Args{"--window-id", "junk"}, Args{"--root", "-window-id", "0"},
        Args{"--window-id", "0x1", "--window-id", "0x12zz"}, Args{"--root", "--window-id"}}) {
    const auto error = WindowIdError(args);
    ASSERT_TRUE(error.has_value()) << args.back();
    // Matches either spelling, with one dash or two.
    EXPECT_NE(error->Option.find("window-id"), std::string::npos);
  }
}

}  // namespace
}  // namespace chronavia
