/*
 * Checks the title made from a program's path: directories end at either kind of slash, and a dot
 * inside a directory name, as in "x.y", does not cut the title.
 */
#include "app/default_title.h"

#include <gtest/gtest.h>

namespace chronavia {
namespace {

TEST(DefaultTitleTest, FileNameBeforeFirstDotLowerCasedBehindFirstCharacter) {
  EXPECT_EQ(DefaultTitle("C:\\Windows\\System32\\Chronavia.scr"), "Chronavia");
  EXPECT_EQ(DefaultTitle("C:\\SAVERS\\SAMPLE.SCR"), "Sample");
  EXPECT_EQ(DefaultTitle("Z:\\x.y\\dial.old.scr"), "dial");
  EXPECT_EQ(DefaultTitle("/usr/lib/xscreensaver/chronavia"), "chronavia");
  EXPECT_EQ(DefaultTitle("NODOT"), "Nodot");
  EXPECT_EQ(DefaultTitle("C:\\dir\\.scr"), "");
  EXPECT_EQ(DefaultTitle("\xC3\x84RGER.SCR"), "\xC3\x84rger");
}

}  // namespace
}  // namespace chronavia
