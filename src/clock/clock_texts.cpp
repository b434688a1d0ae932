/*
 * Builds each text from a fresh reading of the clock and the locale data kept in locale_.
 * SetLocale fills the gaps in that data once, so the text methods can use the day names and the
 * separator without checks of their own.
 */
#include "clock/clock_texts.h"

#include <chrono>
#include <cstdio>

#include "clock/week_number.h"
#include "platform/clock.h"

namespace chronavia {

namespace {

using namespace std::chrono;

constexpr const char* kGermanDayNames[7] = {"Sonntag",    "Montag",  "Dienstag", "Mittwoch",
                                            "Donnerstag", "Freitag", "Samstag"};

year_month_day DateOf(const LocalTime& time) {
  return year{time.Year} / month{time.Month} / day{time.Day};
}

// The first UTF-8 character of a text.
std::string FirstCharacter(const std::string& text) {
  std::size_t length = 1;
  // Bytes of the form 10xxxxxx continue a character, so a separator of several bytes is not cut in
  // the middle.
  while (length < text.size() && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) {
    ++length;
  }
  return text.substr(0, length);
}

std::string TwoDigits(unsigned value) {
  char text[8];
  std::snprintf(text, sizeof text, "%02u", value);
  return text;
}

}  // namespace

// Starts from empty locale data, which SetLocale fills with the German names and ":", so the texts
// work before a locale is given.
ClockTexts::ClockTexts(const Clock& clock) : clock_(clock) { SetLocale({}); }

void ClockTexts::SetLocale(const LocaleData& locale) {
  locale_ = locale;
  for (std::size_t i = 0; i < locale_.DayNames.size(); ++i) {
    if (locale_.DayNames[i].empty()) locale_.DayNames[i] = kGermanDayNames[i];
  }
  locale_.TimeSeparator =
      locale_.TimeSeparator.empty() ? std::string(":") : FirstCharacter(locale_.TimeSeparator);
}

std::string ClockTexts::WeekdayText() const {
  // c_encoding counts from Sunday as 0, the order of kGermanDayNames, so a locale's names have to
  // start with Sunday too.
  const weekday day{sys_days{DateOf(clock_.Now())}};
  return locale_.DayNames[day.c_encoding()];
}

std::string ClockTexts::DateWeekText() const {
  const LocalTime date = clock_.Now();
  char text[32];
  std::snprintf(text, sizeof text, "%02u.%02u.%04d", unsigned{date.Day}, unsigned{date.Month},
                static_cast<int>(date.Year));
  // The week number takes a reading of its own.
  return std::string(text) + "   (KW " + std::to_string(WeekNumber(DateOf(clock_.Now()))) + ")";
}

std::string ClockTexts::TimeText() const {
  const LocalTime time = clock_.Now();
  const std::string& separator = locale_.TimeSeparator;
  return TwoDigits(time.Hour) + separator + TwoDigits(time.Minute) + separator +
         TwoDigits(time.Second);
}

}  // namespace chronavia
