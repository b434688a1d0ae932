/*
 * Turns a raw command line into arguments and picks the run mode from them. The split result
 * begins with the program name, whereas SelectMode expects the arguments behind it, so that
 * element has to be dropped in between.
 */
#include "app/command_line.h"

#include <cstddef>
#include <utility>

namespace chronavia {

namespace {

// Without the cast, UTF-8 bytes from 0x80 up would be negative where char is signed and would
// count as separators.
bool IsSeparator(char c) { return static_cast<unsigned char>(c) <= ' '; }

// Byte offset of the second character of a UTF-8 text, or text.size() when there is none.
std::size_t SecondCharacterOffset(std::string_view text) {
  if (text.empty()) return 0;
  const auto lead = static_cast<unsigned char>(text[0]);
  // The lead byte tells the length, but the loop below stops early at a byte that is no
  // continuation, so a truncated character does not swallow the next one.
  const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
  std::size_t offset = 1;
  while (offset < length && offset < text.size() &&
         (static_cast<unsigned char>(text[offset]) & 0xC0) == 0x80) {
    ++offset;
  }
  return offset;
}

char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

std::vector<std::string> SplitCommandLine(std::string_view line) {
  if (const auto end = line.find('\0'); end != std::string_view::npos) line = line.substr(0, end);

  std::vector<std::string> args;
  std::size_t i = 0;
  while (true) {
    while (i < line.size() && IsSeparator(line[i])) ++i;
    if (i == line.size()) break;

    std::string arg;
    while (i < line.size() && !IsSeparator(line[i])) {
      if (line[i] == '"') {
        const auto close = line.find('"', i + 1);
        // An unclosed quote runs to the end of the line. Quotes may open inside an argument: a"b
        // c"d gives ab cd, and "" alone gives an empty argument.
        const auto stop = close == std::string_view::npos ? line.size() : close;
        arg.append(line.substr(i + 1, stop - i - 1));
        i = close == std::string_view::npos ? line.size() : close + 1;
      } else {
        arg.push_back(line[i++]);
      }
    }
    args.push_back(std::move(arg));
  }
  return args;
}

Mode SelectMode(std::span<const std::string> args) {
  if (args.empty()) return Mode::Configuration;
  const std::string_view first = args.front();
  const std::size_t offset = SecondCharacterOffset(first);
  const char second = offset < first.size() ? AsciiUpper(first[offset]) : '\0';
  if (second == 'C') return Mode::Configuration;
  if (second == 'P') return Mode::Preview;
  return Mode::FullScreen;
}

}  // namespace chronavia
