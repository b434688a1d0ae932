/*
 * Reads weekday names and the hour separator from the C library's current locale and hands them on
 * as UTF-8. setlocale has to run first, as main does, or the "C" locale's values come back. Text
 * that cannot be converted becomes an empty string instead of an error.
 */
#include "platform/qt/locale.h"

#include <cstring>
#include <iconv.h>
#include <langinfo.h>

namespace chronavia::qt {

namespace {

// A text in the locale's character set, converted to UTF-8; "" where it cannot be.
std::string ToUtf8(const char* text) {
  const std::string codeset = nl_langinfo(CODESET);
  if (codeset == "UTF-8") return text;
  const iconv_t converter = iconv_open("UTF-8", codeset.c_str());
  if (converter == reinterpret_cast<iconv_t>(-1)) return {};
  std::string input(text);
  // No UTF-8 character takes more than four bytes, so the output cannot outgrow this buffer.
  std::string output(input.size() * 4 + 4, '\0');
  char* in = input.data();
  char* out = output.data();
  std::size_t inLeft = input.size();
  std::size_t outLeft = output.size();
  const bool converted =
      iconv(converter, &in, &inLeft, &out, &outLeft) != static_cast<std::size_t>(-1);
  iconv_close(converter);
  if (!converted) return {};
  // iconv has lowered outLeft by the bytes it wrote; the unused tail is cut off.
  output.resize(output.size() - outLeft);
  return output;
}

}  // namespace

std::string TimeSeparatorOfFormat(std::string_view format) {
  std::string expanded;
  for (std::size_t i = 0; i < format.size(); ++i) {
    // Shorthand conversions hide their separator, so they are spelled out first: "%R" becomes
    // "%H:%M".
    if (format[i] == '%' && i + 1 < format.size() && std::strchr("TRr", format[i + 1])) {
      expanded += format[i + 1] == 'T'   ? "%H:%M:%S"
                  : format[i + 1] == 'R' ? "%H:%M"
                                         : "%I:%M:%S %p";
      ++i;
    } else {
      expanded += format[i];
    }
  }
  // The hour conversion, with its flags and modifiers ("%-H", "%OH"), then the text up to the
  // next conversion.
  const std::size_t hour = expanded.find_first_of("HIkl", expanded.find('%'));
  if (hour == std::string::npos) return {};
  const std::size_t next = expanded.find('%', hour + 1);
  // For "%H.%M", hour is 1 and next is 3, which leaves the one character ".".
  return expanded.substr(hour + 1, next == std::string::npos ? std::string::npos : next - hour - 1);
}

LocaleData ReadLocale() {
  LocaleData locale;
  // DAY_1 is Sunday, so index 0 of DayNames is Sunday.
  static constexpr nl_item kDays[7] = {DAY_1, DAY_2, DAY_3, DAY_4, DAY_5, DAY_6, DAY_7};
  for (std::size_t i = 0; i < 7; ++i) locale.DayNames[i] = ToUtf8(nl_langinfo(kDays[i]));
  locale.TimeSeparator = ToUtf8(TimeSeparatorOfFormat(nl_langinfo(T_FMT)).c_str());
  return locale;
}

}  // namespace chronavia::qt
