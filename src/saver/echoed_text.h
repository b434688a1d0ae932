#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace chronavia {

// How many characters of an argument a message repeats.
inline constexpr std::size_t kLongestEchoedText = 40;

// An argument as a one-line message repeats it: cut after kLongestEchoedText characters
// (UTF-8) with an ellipsis, control characters shown as "?", so that a long or multi-line
// argument still gives one short line.
std::string EchoedText(std::string_view text);

// EchoedText in single quotes, as the messages quote a refused value.
std::string QuotedText(std::string_view text);

}  // namespace chronavia
