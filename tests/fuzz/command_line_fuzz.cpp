// Fuzz target: the command-line splitter, the mode selection and the handle conversion against
// simple models of their rules, written here a second time and the plain way.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/command_line.h"
#include "preview/host_handle.h"

namespace {

using chronavia::Mode;

// One character at a time: blanks and control characters end an argument outside quotes,
// quotes switch quoting and start an argument, a NUL ends the line.
std::vector<std::string> ModelSplit(std::string_view line) {
  std::vector<std::string> args;
  std::string current;
  bool started = false;
  bool quoted = false;
  for (const char c : line) {
    if (c == '\0') break;
    if (quoted) {
      if (c == '"') {
        quoted = false;
      } else {
        current += c;
      }
    } else if (c == '"') {
      quoted = true;
      started = true;
    } else if (static_cast<unsigned char>(c) <= 0x20) {
      if (started) args.push_back(current);
      current.clear();
      started = false;
    } else {
      current += c;
      started = true;
    }
  }
  if (started) args.push_back(current);
  return args;
}

// The second character of the first argument: after the first UTF-8 sequence (as long as its
// lead byte says, continuation bytes only), upper-cased in ASCII.
Mode ModelMode(const std::vector<std::string>& args) {
  if (args.empty()) return Mode::Configuration;
  const std::string& first = args[0];
  if (first.empty()) return Mode::FullScreen;
  const unsigned lead = static_cast<unsigned char>(first[0]);
  std::size_t sequence = 1;
  if ((lead & 0xF0) == 0xF0) {
    sequence = 4;
  } else if ((lead & 0xE0) == 0xE0) {
    sequence = 3;
  } else if ((lead & 0xC0) == 0xC0) {
    sequence = 2;
  }
  std::size_t at = 1;
  while (at < sequence && at < first.size() && (static_cast<unsigned char>(first[at]) >> 6) == 2) {
    ++at;
  }
  if (at >= first.size()) return Mode::FullScreen;
  const char c = first[at];
  if (c == 'c' || c == 'C') return Mode::Configuration;
  if (c == 'p' || c == 'P') return Mode::Preview;
  return Mode::FullScreen;
}

// Spaces, a sign, a prefix ($, x or 0x for hexadecimal), then digits only; the magnitude in
// 128 bits, so that no digit count can overflow it unnoticed before the range check.
std::optional<std::int32_t> ModelInteger(std::string_view text) {
  std::size_t i = text.find_first_not_of(' ');
  if (i == std::string_view::npos) return std::nullopt;
  bool negative = false;
  if (text[i] == '-' || text[i] == '+') negative = text[i++] == '-';
  unsigned base = 10;
  const std::string_view rest = text.substr(i);
  if (rest.starts_with('$') || rest.starts_with('x') || rest.starts_with('X')) {
    base = 16;
    i += 1;
  } else if (rest.starts_with("0x") || rest.starts_with("0X")) {
    base = 16;
    i += 2;
  }
  if (i >= text.size()) return std::nullopt;
  unsigned __int128 magnitude = 0;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    unsigned digit;
    if (c >= '0' && c <= '9') {
      digit = static_cast<unsigned>(c - '0');
    } else if (base == 16 && c >= 'a' && c <= 'f') {
      digit = static_cast<unsigned>(c - 'a' + 10);
    } else if (base == 16 && c >= 'A' && c <= 'F') {
      digit = static_cast<unsigned>(c - 'A' + 10);
    } else {
      return std::nullopt;
    }
    magnitude = magnitude * base + digit;
    if (magnitude > 0x1'0000'0000u) magnitude = 0x1'0000'0000u;  // past every limit; stays so
  }
  if (base == 16) {
    if (magnitude > 0xFFFF'FFFFu) return std::nullopt;
    // The 32-bit pattern, negated modulo 2^32 when signed so.
    const auto pattern = static_cast<std::uint32_t>(magnitude);
    return static_cast<std::int32_t>(negative ? ~pattern + 1u : pattern);
  }
  const std::int64_t value =
      negative ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude);
  if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
  return static_cast<std::int32_t>(value);
}

[[noreturn]] void Mismatch(const char* what) {
  std::fprintf(stderr, "mismatch: %s\n", what);
  std::abort();
}

void CheckInteger(std::string_view text) {
  const auto expected = ModelInteger(text);
  if (chronavia::ParseInteger(text) != expected) Mismatch("ParseInteger");
  try {
    if (chronavia::StrToInt(text) != expected) Mismatch("StrToInt value");
  } catch (const chronavia::ConversionError&) {
    if (expected) Mismatch("StrToInt raised for an integer");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view line(reinterpret_cast<const char*>(data), size);
  const std::vector<std::string> args = chronavia::SplitCommandLine(line);
  if (args != ModelSplit(line)) Mismatch("SplitCommandLine");

  // The arguments behind the program name choose the mode; the one behind the mode is the
  // preview's handle.
  const std::vector<std::string> behind(args.begin() + (args.empty() ? 0 : 1), args.end());
  if (chronavia::SelectMode(behind) != ModelMode(behind)) Mismatch("SelectMode");
  if (behind.size() > 1) CheckInteger(behind[1]);
  CheckInteger(line);
  return 0;
}
