/*
 * Checks how the time separator is cut out of a strftime-style format, and how day names and
 * separator are read from the C library's current locale as UTF-8. The locale is process-wide, so
 * ReadIn puts "C" back after each reading.
 */
#include <gtest/gtest.h>

#include <clocale>

#include "platform/qt/locale.h"

namespace chronavia::qt {
namespace {

TEST(TimeSeparatorOfFormatTest, TextBehindTheHour) {
  EXPECT_EQ(TimeSeparatorOfFormat("%H:%M:%S"), ":");
  EXPECT_EQ(TimeSeparatorOfFormat("%T"), ":");
  EXPECT_EQ(TimeSeparatorOfFormat("%R"), ":");
  EXPECT_EQ(TimeSeparatorOfFormat("%r"), ":");
  EXPECT_EQ(TimeSeparatorOfFormat("%H.%M.%S"), ".");
  EXPECT_EQ(TimeSeparatorOfFormat("%l.%M.%S %p"), ".");
  // The blanks around the text belong to the separator, and the flag in %-H is passed over.
  EXPECT_EQ(TimeSeparatorOfFormat("%-H h %M"), " h ");
  EXPECT_EQ(TimeSeparatorOfFormat("%p %I:%M"), ":");
  // Nothing between hour and minute, or no hour at all, gives an empty separator.
  EXPECT_EQ(TimeSeparatorOfFormat("%H%M"), "");
  EXPECT_EQ(TimeSeparatorOfFormat("%p"), "");
  EXPECT_EQ(TimeSeparatorOfFormat(""), "");
}

// Reads the locale with LC_ALL switched to name, and back to "C" afterwards.
LocaleData ReadIn(const char* name) {
  // A failed setlocale changes nothing, so this way out has no locale to put back.
  if (!std::setlocale(LC_ALL, name)) {
    ADD_FAILURE() << name << " is not installed (the test set-up generates it)";
    return {};
  }
  LocaleData locale = ReadLocale();
  std::setlocale(LC_ALL, "C");
  return locale;
}

TEST(ReadLocaleTest, GermanNamesAndColon) {
  const LocaleData german = ReadIn("de_DE.UTF-8");
  EXPECT_EQ(german.DayNames[0], "Sonntag");
  EXPECT_EQ(german.DayNames[1], "Montag");
  EXPECT_EQ(german.DayNames[6], "Samstag");
  EXPECT_EQ(german.TimeSeparator, ":");
}

TEST(ReadLocaleTest, FinnishFullStop) {
  const LocaleData finnish = ReadIn("fi_FI.UTF-8");
  EXPECT_EQ(finnish.DayNames[1], "maanantai");
  EXPECT_EQ(finnish.TimeSeparator, ".");
}

TEST(ReadLocaleTest, CLocale) {
  const LocaleData c = ReadIn("C");
  EXPECT_EQ(c.DayNames[0], "Sunday");
  EXPECT_EQ(c.TimeSeparator, ":");
}

TEST(ReadLocaleTest, LegacyCharacterSetBecomesUtf8) {
  const LocaleData spanish = ReadIn("es_ES.ISO-8859-1");
  EXPECT_EQ(spanish.DayNames[3], "mi\xC3\xA9rcoles");
  // The literal is split because a hex escape takes in every hex digit that follows: unsplit, \xA1
  // would swallow "bad".
  EXPECT_EQ(spanish.DayNames[6],
            "s\xC3\xA1"
            "bado");
}

}  // namespace
}  // namespace chronavia::qt
