#include "saver/echoed_text.h"

namespace chronavia {

namespace {

bool Continues(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The most continuation bytes a UTF-8 character has; more count as characters of their own, so
// that no run of stray bytes escapes the cut.
constexpr std::size_t kLongestContinuation = 3;

bool IsControl(unsigned char byte) { return byte < 0x20 || byte == 0x7F; }

}  // namespace

std::string EchoedText(std::string_view text) {
  std::string echoed;
  std::size_t characters = 0;
  std::size_t continuation = 0;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    continuation = Continues(byte) ? continuation + 1 : 0;
    const bool startsCharacter = continuation == 0 || continuation > kLongestContinuation;
    if (startsCharacter && characters++ == kLongestEchoedText) {
      echoed += "\xE2\x80\xA6";  // the ellipsis, U+2026
      break;
    }
    echoed.push_back(IsControl(byte) ? '?' : c);
  }
  return echoed;
}

std::string QuotedText(std::string_view text) {
  std::string quoted(1, '\'');
  quoted += EchoedText(text);
  quoted += '\'';
  return quoted;
}

}  // namespace chronavia
