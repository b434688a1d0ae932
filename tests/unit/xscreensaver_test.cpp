/*
 * Checks where XScreenSaverWindow finds a window id: in the argument list first, then in the
 * second parameter, which stands for the environment's value and may be null.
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
  // Both sources name a window here, and 0x200 would be 512, so the result shows which one won.
  EXPECT_EQ(XScreenSaverWindow(Args{"-window-id", "31457283"}, "0x200"), 31457283u);
  EXPECT_EQ(XScreenSaverWindow(Args{"--root"}, "0x1e00003"), 0x1e00003u);
  EXPECT_EQ(XScreenSaverWindow(Args{"--root"}, "31457283"), 31457283u);
}

// None where nothing names one, and none where a name is refused.
TEST(XScreenSaverWindowTest, NothingNamedMeansAWindowOfOurOwn) {
  EXPECT_EQ(XScreenSaverWindow(Args{"/s"}, nullptr), std::nullopt);
  EXPECT_EQ(XScreenSaverWindow(Args{"/s"}, ""), std::nullopt);
  EXPECT_EQ(XScreenSaverWindow(Args{"--window-id"}, nullptr), std::nullopt);
  // A refused argument ends the search: the usable 0x200 is not a fallback.
  EXPECT_EQ(XScreenSaverWindow(Args{"--window-id", "junk"}, "0x200"), std::nullopt);
  EXPECT_EQ(XScreenSaverWindow(Args{"/s"}, "0x12zz"), std::nullopt);
}

}  // namespace
}  // namespace chronavia
