/*
 * Checks the help and version texts as plain strings. The usage text is searched for the name of
 * each entry in KnownOptions, so an option added there without a line of help fails the test, and
 * then for fixed phrases and for its layout.
 */
#include "app/usage.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/long_options.h"
#include "product.h"

namespace chronavia {
namespace {

bool Says(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

TEST(UsageTest, NamesEveryOptionAndMode) {
  const std::string usage = UsageText();
  for (const KnownOption& option : KnownOptions()) {
    // The space after the name keeps a longer word that merely begins with it from counting as a
    // match.
    EXPECT_TRUE(Says(usage, std::string(option.Name) + " ")) << option.Name;
  }
  for (const char* part : {"/s ", "/c ", "/p WINDOW", "--window-id WINDOW", "analog|digital",
                           "30 to 100", "--option=value"}) {
    EXPECT_TRUE(Says(usage, part)) << part;
  }
}

TEST(UsageTest, NamesWhereEachHostKeepsItsSettings) {
  const std::string usage = UsageText();
  for (const char* part :
       {"programs:", "~/.xscreensaver", "settings", "org.mate.screensaver",
        "/usr/share/applications/screensavers", "XSECURELOCK_SAVER=saver_xscreensaver",
        "XSECURELOCK_XSCREENSAVER_PATH", "swayidle", "Exit status", "  0 ", "  1 ", "  2 "}) {
    EXPECT_TRUE(Says(usage, part)) << part;
  }
}

TEST(UsageTest, FitsATerminal) {
  std::istringstream lines(UsageText());
  for (std::string line; std::getline(lines, line);) {
    // getline drops the newline, so 80 counts the text alone, in bytes and not in columns.
    EXPECT_LE(line.size(), 80u) << line;
    // empty() has to come first, since back() on an empty string is undefined.
    EXPECT_TRUE(line.empty() || line.back() != ' ') << line;
  }
  // The loop above cannot see this: getline yields the same last line with or without a final
  // newline.
  EXPECT_EQ(UsageText().back(), '\n');
}

TEST(VersionTest, NameAndVersionInOneLine) {
  const std::string expected =
      std::string(kApplicationTitle) + " " + std::to_string(kProductVersion[0]) + "." +
      std::to_string(kProductVersion[1]) + "." + std::to_string(kProductVersion[2]) + "." +
      std::to_string(kProductVersion[3]) + "\n";
  EXPECT_EQ(VersionText(), expected);
}

}  // namespace
}  // namespace chronavia
