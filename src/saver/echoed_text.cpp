#include "saver/echoed_text.h"

namespace chronavia {

namespace {

bool StartsCharacter(unsigned char byte) { return (byte & 0xC0) != 0x80; }

bool IsControl(unsigned char byte) { return byte < 0x20 || byte == 0x7F; }

}  // namespace

std::string EchoedText(std::string_view text) {
  std::string echoed;
  std::size_t characters = 0;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (StartsCharacter(byte) && characters++ == kLongestEchoedText) {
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
