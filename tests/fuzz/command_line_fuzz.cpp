// Fuzz target: the command-line splitter, the mode selection and the handle conversion against
// simple models of their rules, written here a second time and the plain way; so are the Linux
// programs' echo of arguments, their number and window-id readers; and no line the Linux
// programs would write for an argument carries a control character or broken UTF-8.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "app/command_line.h"
#include "app/start_plan.h"
#include "cli/echoed_text.h"
#include "cli/number.h"
#include "cli/window_id.h"
#include "preview/host_handle.h"
#include "snapshot/snapshot_options.h"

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

// The code point of the UTF-8 character at text[at] and its length in bytes, by the bits of
// the lead byte and the code point's range; length 0 where no whole character starts there.
std::pair<std::uint32_t, std::size_t> ModelCharacter(std::string_view text, std::size_t at) {
  const unsigned lead = static_cast<unsigned char>(text[at]);
  std::size_t length = 0;
  std::uint32_t point = 0;
  if (lead < 0x80) return {lead, 1};
  if ((lead >> 5) == 0x6) {
    length = 2;
    point = lead & 0x1F;
  } else if ((lead >> 4) == 0xE) {
    length = 3;
    point = lead & 0x0F;
  } else if ((lead >> 3) == 0x1E) {
    length = 4;
    point = lead & 0x07;
  } else {
    return {0, 0};
  }
  if (at + length > text.size()) return {0, 0};
  for (std::size_t i = 1; i < length; ++i) {
    const unsigned byte = static_cast<unsigned char>(text[at + i]);
    if ((byte >> 6) != 2) return {0, 0};
    point = point << 6 | (byte & 0x3F);
  }
  const std::uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (point < smallest[length] || (point >= 0xD800 && point <= 0xDFFF) || point > 0x10FFFF) {
    return {0, 0};
  }
  return {point, length};
}

bool ModelControl(std::uint32_t point) {
  return point < 0x20 || point == 0x7F || (point >= 0x80 && point <= 0x9F);
}

// Character by character: a whole one that is no control as it is, anything else as "?";
// after 40 characters an ellipsis ends it.
std::string ModelEcho(std::string_view text) {
  std::string echoed;
  std::size_t characters = 0;
  for (std::size_t at = 0; at < text.size();) {
    if (characters == 40) return echoed + "\xE2\x80\xA6";
    const auto [point, length] = ModelCharacter(text, at);
    if (length == 0 || ModelControl(point)) {
      echoed += '?';
    } else {
      echoed.append(text.substr(at, length));
    }
    at += length == 0 ? 1 : length;
    ++characters;
  }
  return echoed;
}

// Whether a line may go to a terminal: whole characters, none of them a control.
bool ModelPrintable(std::string_view line) {
  for (std::size_t at = 0; at < line.size();) {
    const auto [point, length] = ModelCharacter(line, at);
    if (length == 0 || ModelControl(point)) return false;
    at += length;
  }
  return true;
}

// Digits only; the value in 128 bits.
std::optional<std::int32_t> ModelNumber(std::string_view text, std::int32_t low,
                                        std::int32_t high) {
  if (text.empty()) return std::nullopt;
  unsigned __int128 value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<unsigned>(c - '0');
    if (value > 0xFFFF'FFFFu) value = 0xFFFF'FFFFu;  // past every limit; stays so
  }
  if (value < static_cast<unsigned __int128>(low) || value > static_cast<unsigned __int128>(high)) {
    return std::nullopt;
  }
  return static_cast<std::int32_t>(value);
}

// Decimal digits, or hexadecimal ones behind 0x or 0X; 1 to 2^29 - 1.
std::optional<std::uint32_t> ModelWindowId(std::string_view text) {
  unsigned base = 10;
  if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    base = 16;
    text.remove_prefix(2);
  }
  if (text.empty()) return std::nullopt;
  unsigned __int128 value = 0;
  for (const char c : text) {
    const bool decimal = c >= '0' && c <= '9';
    const bool hex = (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    if (!decimal && !(base == 16 && hex)) return std::nullopt;
    const unsigned digit =
        decimal ? static_cast<unsigned>(c - '0') : static_cast<unsigned>((c | 0x20) - 'a' + 10);
    value = value * base + digit;
    if (value > 0xFFFF'FFFFu) value = 0xFFFF'FFFFu;
  }
  if (value == 0 || value >= (1u << 29)) return std::nullopt;
  return static_cast<std::uint32_t>(value);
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

  if (chronavia::EchoedText(line) != ModelEcho(line)) Mismatch("EchoedText");
  for (const std::string& arg : behind) {
    if (chronavia::ReadNumber(arg, 30, 100) != ModelNumber(arg, 30, 100)) Mismatch("ReadNumber");
    if (chronavia::ReadNumber(arg, 0, INT32_MAX) != ModelNumber(arg, 0, INT32_MAX)) {
      Mismatch("ReadNumber, whole range");
    }
    if (chronavia::ReadWindowId(arg) != ModelWindowId(arg)) Mismatch("ReadWindowId");
  }
  // What each Linux program would say of these arguments, the line as XSCREENSAVER_WINDOW too.
  const std::string variable(line.substr(0, line.find('\0')));
  for (const std::string& message : chronavia::PlanStart(behind, variable.c_str()).Messages) {
    if (!ModelPrintable(message)) Mismatch("a line of the saver");
  }
  const auto snapshot = chronavia::ParseSnapshotOptions(behind);
  if (const auto* refusal = std::get_if<chronavia::Refusal>(&snapshot)) {
    if (!ModelPrintable(chronavia::RefusalText(*refusal))) Mismatch("a line of the snapshot");
  }
  return 0;
}
