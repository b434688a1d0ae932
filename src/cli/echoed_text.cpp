#include "cli/echoed_text.h"

namespace chronavia {

namespace {

bool Continues(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The length of the whole UTF-8 character at the start of text, 0 where none starts there.
// The second byte's range excludes the overlong forms, the surrogates and what lies beyond
// U+10FFFF.
std::size_t CharacterLength(std::string_view text) {
  const auto lead = static_cast<unsigned char>(text[0]);
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (text.size() < length) return 0;
  const auto second = static_cast<unsigned char>(text[1]);
  if (second < low || second > high) return 0;
  for (std::size_t i = 2; i < length; ++i) {
    if (!Continues(static_cast<unsigned char>(text[i]))) return 0;
  }
  return length;
}

// A C0 control, DEL, or a C1 control (U+0080 to U+009F: 0xC2 0x80 to 0xC2 0x9F).
bool IsControl(std::string_view character) {
  const auto lead = static_cast<unsigned char>(character[0]);
  if (character.size() == 1) return lead < 0x20 || lead == 0x7F;
  return lead == 0xC2 && static_cast<unsigned char>(character[1]) <= 0x9F;
}

// Calls show(text) for each character as shown: a whole character, or "?".
template <class Show>
void ForEachShown(std::string_view text, Show show) {
  while (!text.empty()) {
    const std::size_t length = CharacterLength(text);
    if (length == 0 || IsControl(text.substr(0, length))) {
      if (!show(std::string_view("?"))) return;
      text.remove_prefix(length == 0 ? 1 : length);
      continue;
    }
    if (!show(text.substr(0, length))) return;
    text.remove_prefix(length);
  }
}

}  // namespace

std::string CleanedText(std::string_view text) {
  std::string cleaned;
  ForEachShown(text, [&cleaned](std::string_view shown) {
    cleaned += shown;
    return true;
  });
  return cleaned;
}

std::string EchoedText(std::string_view text) {
  std::string echoed;
  std::size_t characters = 0;
  ForEachShown(text, [&](std::string_view shown) {
    if (characters++ == kLongestEchoedText) {
      echoed += "\xE2\x80\xA6";  // the ellipsis, U+2026
      return false;
    }
    echoed += shown;
    return true;
  });
  return echoed;
}

std::string QuotedText(std::string_view text) {
  std::string quoted(1, '\'');
  quoted += EchoedText(text);
  quoted += '\'';
  return quoted;
}

}  // namespace chronavia
