#include <gtest/gtest.h>

#include "platform/win32/locale.h"

// Run under Wine with LANG naming the user's locale: de_DE.UTF-8 for the German cases,
// fi_FI.UTF-8 for the Finnish one.
namespace chronavia::win32 {
namespace {

TEST(GermanLocaleTest, WeekdayNamesSundayFirstAndColon) {
  const LocaleData german = ReadLocale();
  EXPECT_EQ(german.DayNames[0], "Sonntag");
  EXPECT_EQ(german.DayNames[1], "Montag");
  EXPECT_EQ(german.DayNames[6], "Samstag");
  EXPECT_EQ(german.TimeSeparator, ":");
}

TEST(FinnishLocaleTest, FullStopSeparator) {
  const LocaleData finnish = ReadLocale();
  EXPECT_EQ(finnish.TimeSeparator, ".");
}

}  // namespace
}  // namespace chronavia::win32
