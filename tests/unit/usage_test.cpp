/*
 * Checks the help and version texts as plain strings. Says looks up required fragments one at a
 * time, so the help may be reworded or reordered as long as they survive, whereas VersionText is
 * compared whole, newline included. Failed checks on the help stream the fragment or line, which
 * tells the loop passes apart.
 */
#include "app/usage.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <sstream>
#include <string>

#include "snapshot/snapshot_options.h"

namespace chronavia {
namespace {

bool Says(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// The options themselves: OptionTableTest.
TEST(UsageTest, NamesEveryModeAndTheValueForm) {
  const std::string usage = UsageText();
  // The newline and two spaces pin each mode to the start of an indented line, so a mention of /s
  // within a sentence does not count.
  for (const char* part : {"\n  /s ", "\n  /c ", "\n  /p WINDOW ", "--option=value"}) {
    EXPECT_TRUE(Says(usage, part)) << part;
  }
}

TEST(UsageTest, TheSnapshotsNamesItsOldPictureSize) {
  const std::string usage = SnapshotUsage();
  for (const char* part : {"--size WxH", "--option=value", "Exit status"}) {
    EXPECT_TRUE(Says(usage, part)) << part;
  }
}

TEST(UsageTest, NamesWhereEachHostKeepsItsSettings) {
  const std::string usage = UsageText();
  for (const char* part : {"programs:", "~/.xscreensaver", "settings", "org.mate.screensaver",
                           "/usr/share/applications/screensavers",
                           "XSECURELOCK_SAVER=saver_xscreensaver", "XSECURELOCK_XSCREENSAVER_PATH",
                           "swayidle", "chronavia-idle", "Exit status", "  0 ", "  1 ", "  2 "}) {
    EXPECT_TRUE(Says(usage, part)) << part;
  }
}

TEST(UsageTest, FitsATerminal) {
  for (const std::string& usage : {UsageText(), SnapshotUsage()}) {
    std::istringstream lines(usage);
    // getline strips the newline, so the text's final one needs its own check after the loop.
    // size() counts bytes, so a non-ASCII character uses up more than one of the 80.
    for (std::string line; std::getline(lines, line);) {
      EXPECT_LE(line.size(), 80u) << line;
      EXPECT_TRUE(line.empty() || line.back() != ' ') << line;
    }
    EXPECT_EQ(usage.back(), '\n');
  }
}

TEST(VersionTest, NameAndTheFourFieldsInDecimalInOneLine) {
  // The fourth field at the edges of its digits and of a byte, and at 65, which as a character
  // would be "A".
  const struct {
    std::array<std::uint16_t, 4> version;
    const char* text;
  } cases[] = {
      {{2, 2, 10, 85}, "Chronavia Free 2.2.10.85\n"},
      {{0, 0, 0, 0}, "Chronavia Free 0.0.0.0\n"},
      {{1, 2, 3, 9}, "Chronavia Free 1.2.3.9\n"},
      {{1, 2, 3, 10}, "Chronavia Free 1.2.3.10\n"},
      {{1, 2, 3, 65}, "Chronavia Free 1.2.3.65\n"},
      {{1, 2, 3, 255}, "Chronavia Free 1.2.3.255\n"},
      {{1, 2, 3, 256}, "Chronavia Free 1.2.3.256\n"},
      {{1, 2, 3, 65535}, "Chronavia Free 1.2.3.65535\n"},
      {{65535, 65535, 65535, 65535}, "Chronavia Free 65535.65535.65535.65535\n"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(VersionText("Chronavia Free", c.version), c.text);
  }
}

}  // namespace
}  // namespace chronavia
