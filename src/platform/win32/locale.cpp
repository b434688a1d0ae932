/*
 * Reads the user's weekday names and time separator from Windows and returns them as UTF-8.
 */
#include "platform/win32/locale.h"

#include <windows.h>

#include <cstddef>
#include <string>

#include "platform/win32/text.h"

namespace chronavia::win32 {

namespace {

std::string UserLocaleInfo(LCTYPE type) {
  wchar_t value[128];
  const int length = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, type, value, 128);
  // The length counts the terminating null, so 1 is an empty value and 0 a failed call; both give
  // an empty string.
  return length > 1 ? Utf8(std::wstring_view(value, static_cast<std::size_t>(length - 1)))
                    : std::string();
}

}  // namespace

LocaleData ReadLocale() {
  LocaleData locale;
  // LOCALE_SDAYNAME1 is Monday; the names are kept Sunday first.
  for (int i = 0; i < 7; ++i) {
    // Sunday, i = 6, wraps round to index 0.
    locale.DayNames[static_cast<std::size_t>((i + 1) % 7)] = UserLocaleInfo(LOCALE_SDAYNAME1 + i);
  }
  locale.TimeSeparator = UserLocaleInfo(LOCALE_STIME);
  return locale;
}

}  // namespace chronavia::win32
