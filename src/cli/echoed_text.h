#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace chronavia {

// How many characters of an argument a message repeats.
inline constexpr std::size_t kLongestEchoedText = 40;

// An argument as a message may write it to a terminal: each control character (C0, DEL and
// the C1 controls U+0080 to U+009F, among them the 8-bit CSI) and each byte that is no part of
// a whole UTF-8 character (stray, overlong, truncated, a surrogate, beyond U+10FFFF) shown as
// "?".
std::string CleanedText(std::string_view text);

// CleanedText cut after kLongestEchoedText characters with an ellipsis, so that a long or
// multi-line argument still gives one short line.
std::string EchoedText(std::string_view text);

// EchoedText in single quotes, as the messages quote a value.
std::string QuotedText(std::string_view text);

}  // namespace chronavia
