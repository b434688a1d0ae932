/*
 * Pins the strings that ClockTexts builds for a known moment: the time, the date with its week,
 * and the weekday name. Each test hands a FixedClock to ClockTexts, which reads it anew on every
 * call, so clock.Set changes what the same object returns next. SetLocale supplies weekday names
 * and the time separator; tests that leave it out see the built-in values.
 */
#include "clock/clock_texts.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "fixed_clock.h"

namespace chronavia {
namespace {

// Time fields left out are zero, so a bare date means midnight.
constexpr LocalTime At(std::int32_t year, std::uint16_t month, std::uint16_t day,
                       std::uint16_t hour = 0, std::uint16_t minute = 0, std::uint16_t second = 0,
                       std::uint16_t millisecond = 0) {
  return {year, month, day, hour, minute, second, millisecond};
}

// Sunday stands first: Monday, 7 March 2005, takes entry 1 and Sunday, 13 March, entry 0.
LocaleData German() {
  return {{"Sonntag", "Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag"}, ":"};
}

LocaleData English() {
  return {{"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"}, ":"};
}

TEST(ClockTextsTest, TimeHasTwoDigitsInEveryField) {
  FixedClock clock(At(2005, 3, 7, 9, 5, 3, 999));
  ClockTexts texts(clock);
  texts.SetLocale(English());
  EXPECT_EQ(texts.TimeText(), "09:05:03");
  clock.Set(At(2005, 3, 7, 0, 0, 0));
  EXPECT_EQ(texts.TimeText(), "00:00:00");
  clock.Set(At(2005, 3, 7, 23, 59, 59, 999));
  EXPECT_EQ(texts.TimeText(), "23:59:59");
}

TEST(ClockTextsTest, TimeSeparatorOfTheLocaleButDateKeepsItsFullStops) {
  FixedClock clock(At(2005, 3, 7, 9, 5, 3));
  ClockTexts texts(clock);
  texts.SetLocale({English().DayNames, "."});
  EXPECT_EQ(texts.TimeText(), "09.05.03");
  EXPECT_EQ(texts.DateWeekText(), "07.03.2005   (KW 10)");
}

// Ten characters of date, three blanks and the seven of "(KW 10)" make 20. A week of one digit
// makes the line one shorter.
TEST(ClockTextsTest, DateLineIsTwentyCharacters) {
  FixedClock clock(At(2005, 3, 7));
  ClockTexts texts(clock);
  texts.SetLocale(English());
  const std::string line = texts.DateWeekText();
  EXPECT_EQ(line, "07.03.2005   (KW 10)");
  EXPECT_EQ(line.size(), 20u);
}

TEST(ClockTextsTest, WeekWithoutLeadingZeroAndYearPadded) {
  FixedClock clock(At(2026, 1, 1));
  ClockTexts texts(clock);
  EXPECT_EQ(texts.DateWeekText(), "01.01.2026   (KW 1)");
  // Year 33 must fill four places. Only the first ten characters are compared, which keeps the
  // week number out of this check.
  clock.Set(At(33, 12, 31));
  EXPECT_EQ(texts.DateWeekText().substr(0, 10), "31.12.0033");
}

TEST(ClockTextsTest, WeekdayFromTheLocale) {
  FixedClock clock(At(2005, 3, 7));
  ClockTexts texts(clock);
  texts.SetLocale(German());
  EXPECT_EQ(texts.WeekdayText(), "Montag");
  texts.SetLocale(English());
  EXPECT_EQ(texts.WeekdayText(), "Monday");
  clock.Set(At(2005, 3, 13));
  EXPECT_EQ(texts.WeekdayText(), "Sunday");
}

TEST(ClockTextsTest, GermanNamesAndColonWhereTheLocaleGivesNone) {
  FixedClock clock(At(2005, 3, 13, 9, 5, 3));
  ClockTexts texts(clock);
  EXPECT_EQ(texts.WeekdayText(), "Sonntag");
  EXPECT_EQ(texts.TimeText(), "09:05:03");

  LocaleData partial{English().DayNames, ""};
  // With Sunday's name alone cleared, the fallback has to work name by name: the 13th gives the
  // German "Sonntag", the 7th still the English "Monday".
  partial.DayNames[0].clear();
  texts.SetLocale(partial);
  EXPECT_EQ(texts.WeekdayText(), "Sonntag");
  EXPECT_EQ(texts.TimeText(), "09:05:03");
  clock.Set(At(2005, 3, 7));
  EXPECT_EQ(texts.WeekdayText(), "Monday");
}

TEST(ClockTextsTest, OnlyTheFirstCharacterOfALongSeparator) {
  FixedClock clock(At(2005, 3, 7, 9, 5, 3));
  ClockTexts texts(clock);
  texts.SetLocale({English().DayNames, "\xE2\x88\xB6x"});  // a ratio sign, then more
  // The literal is split because a hex escape runs on through following hex digits: "\xB605" would
  // be one escape, not a byte and "05".
  EXPECT_EQ(texts.TimeText(),
            "09\xE2\x88\xB6"
            "05\xE2\x88\xB6"
            "03");
}

TEST(ClockTextsTest, DateAndWeekAreReadSeparatelyAcrossMidnight) {
  // 4 January 2026 is a Sunday in week 1; 5 January begins week 2.
  FixedClock clock({At(2026, 1, 4, 23, 59, 59, 999), At(2026, 1, 5, 0, 0, 0, 0)});
  // The clock hands out its two moments one per reading. The date takes the first and the week the
  // second, so the 4th appears beside week 2.
  ClockTexts texts(clock);
  EXPECT_EQ(texts.DateWeekText(), "04.01.2026   (KW 2)");
}

}  // namespace
}  // namespace chronavia
