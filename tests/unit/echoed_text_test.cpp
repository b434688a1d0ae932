/*
 * Checks how a user's text is made fit for a message: EchoedText keeps at most 40 characters and
 * replaces control characters, and QuotedText must give the same result between single quotes.
 * Every table row goes through both.
 */
#include "saver/echoed_text.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

namespace chronavia {
namespace {

const std::string kEllipsis = "\xE2\x80\xA6";
const std::string kUmlaut = "\xC3\xA4";  // two bytes, one character

std::string Times(const std::string& text, std::size_t count) {
  std::string repeated;
  for (std::size_t i = 0; i < count; ++i) repeated += text;
  return repeated;
}

struct EchoCase {
  const char* name;
  std::string text;
  std::string echoed;
};

class EchoedTextTest : public testing::TestWithParam<EchoCase> {};

TEST_P(EchoedTextTest, OneShortLine) {
  EXPECT_EQ(EchoedText(GetParam().text), GetParam().echoed);
  EXPECT_EQ(QuotedText(GetParam().text), "'" + GetParam().echoed + "'");
}

// The ellipsis comes on top of the 40 characters and appears only when something was cut. In the
// row of stray bytes the first three pass as the most continuation bytes one character can have,
// and 40 more count singly. Of an escape sequence only the control character becomes '?', and the
// "[2J" behind it stays.
INSTANTIATE_TEST_SUITE_P(
    Table, EchoedTextTest,
    testing::Values(EchoCase{"Empty", "", ""}, EchoCase{"Short", "digital", "digital"},
                    EchoCase{"Longest", Times("x", 40), Times("x", 40)},
                    EchoCase{"OneLonger", Times("x", 41), Times("x", 40) + kEllipsis},
                    EchoCase{"Huge", Times("0123456789", 1000), Times("0123456789", 4) + kEllipsis},
                    // Characters count, not bytes, and a character is never cut in two.
                    EchoCase{"LongestInUmlauts", Times(kUmlaut, 40), Times(kUmlaut, 40)},
                    EchoCase{"UmlautsCut", Times(kUmlaut, 41), Times(kUmlaut, 40) + kEllipsis},
                    // Stray continuation bytes count too, beyond what one character has.
                    EchoCase{"StrayBytes", Times("\x80", 300), Times("\x80", 3 + 40) + kEllipsis},
                    EchoCase{"ControlCharacters", "a\nb\tc\x1B[2Jd\x7F", "a?b?c?[2Jd?"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace chronavia
