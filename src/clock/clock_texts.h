#pragma once

#include <string>

#include "platform/locale.h"

namespace chronavia {

class Clock;

// The weekday, date and time texts of the full-screen faces. Each reads the clock itself
// when it is built; the locale data is the last one given.
class ClockTexts {
 public:
  explicit ClockTexts(const Clock& clock);

  const Clock& LocalClock() const { return clock_; }

  // Takes the user's locale; German day names and ":" where it gives none.
  void SetLocale(const LocaleData& locale);

  std::string WeekdayText() const;   // "dddd"
  std::string DateWeekText() const;  // "dd.mm.yyyy   (KW n)", full stops in every locale
  std::string TimeText() const;      // "HH:mm:ss" with the locale's time separator

 private:
  const Clock& clock_;
  LocaleData locale_;
};

}  // namespace chronavia
