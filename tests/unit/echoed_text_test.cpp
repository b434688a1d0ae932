#include "cli/echoed_text.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

namespace chronavia {
namespace {

const std::string kEllipsis = "\xE2\x80\xA6";
const std::string kUmlaut = "\xC3\xA4";  // two bytes, one character
const std::string kEuro = "\xE2\x82\xAC";
const std::string kClef = "\xF0\x9D\x84\x9E";  // U+1D11E, four bytes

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

TEST_P(EchoedTextTest, OneShortLineOfWholeCharacters) {
  EXPECT_EQ(EchoedText(GetParam().text), GetParam().echoed);
  EXPECT_EQ(QuotedText(GetParam().text), "'" + GetParam().echoed + "'");
}

INSTANTIATE_TEST_SUITE_P(
    Table, EchoedTextTest,
    testing::Values(EchoCase{"Empty", "", ""}, EchoCase{"Short", "digital", "digital"},
                    EchoCase{"Longest", Times("x", 40), Times("x", 40)},
                    EchoCase{"OneLonger", Times("x", 41), Times("x", 40) + kEllipsis},
                    EchoCase{"Huge", Times("0123456789", 1000), Times("0123456789", 4) + kEllipsis},
                    // Characters count, not bytes, and a character is never cut in two.
                    EchoCase{"LongestInUmlauts", Times(kUmlaut, 40), Times(kUmlaut, 40)},
                    EchoCase{"UmlautsCut", Times(kUmlaut, 41), Times(kUmlaut, 40) + kEllipsis},
                    EchoCase{"FourBytesCut", Times(kClef, 41), Times(kClef, 40) + kEllipsis},
                    EchoCase{"WholeCharacters", kUmlaut + kEuro + kClef + "\xEF\xBF\xBD",
                             kUmlaut + kEuro + kClef + "\xEF\xBF\xBD"},
                    // C0 controls and DEL.
                    EchoCase{"ControlCharacters", "a\nb\tc\x1B[2Jd\x7F", "a?b?c?[2Jd?"},
                    // The C1 controls, U+0080 to U+009F: the 8-bit CSI (U+009B) among them; U+00A0
                    // is none.
                    EchoCase{"EightBitCsi",
                             "\xC2\x9B"
                             "2J",
                             "?2J"},
                    EchoCase{"C1Limits", "\xC2\x80\xC2\x9F\xC2\xA0", "??\xC2\xA0"},
                    // Each byte of what is no whole character, once: stray continuation bytes
                    // (which count as characters for the cut), lead bytes that never start one,
                    // overlong forms, surrogates, code points beyond U+10FFFF, truncated sequences.
                    EchoCase{"StrayBytes", Times("\x80", 300), Times("?", 40) + kEllipsis},
                    EchoCase{"RawC1Byte",
                             "a\x9B"
                             "2J",
                             "a?2J"},
                    EchoCase{"NeverLeadBytes", "\xC0\xC1\xF5\xFF", "????"},
                    EchoCase{"OverlongSlash", "\xC0\xAF", "??"},
                    EchoCase{"OverlongThreeBytes", "\xE0\x80\xAF", "???"},
                    EchoCase{"OverlongFourBytes", "\xF0\x80\x80\xAF", "????"},
                    EchoCase{"OverlongNul",
                             "\xC0\x80"
                             "a",
                             "??a"},
                    EchoCase{"Surrogate", "\xED\xA0\x80", "???"},
                    EchoCase{"BeyondUnicode", "\xF4\x90\x80\x80", "????"},
                    EchoCase{"LargestCodePoint", "\xF4\x8F\xBF\xBF", "\xF4\x8F\xBF\xBF"},
                    EchoCase{"TruncatedAtTheEnd", "ab\xE2\x82", "ab??"},
                    EchoCase{"TruncatedBeforeAscii",
                             "\xE2\x82"
                             "x" +
                                 kEuro,
                             "??x" + kEuro},
                    EchoCase{"TruncatedBeforeALead", "\xF0\x9D" + kUmlaut, "??" + kUmlaut}),
    [](const auto& info) { return info.param.name; });

// A path is cleaned as any argument, but not cut.
TEST(CleanedTextTest, ControlsAndBrokenBytesWithoutTheCut) {
  EXPECT_EQ(CleanedText(Times("x", 300) + "\xC2\x9B\n\xFF"), Times("x", 300) + "???");
}

}  // namespace
}  // namespace chronavia
