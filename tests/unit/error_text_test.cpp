/*
 * Checks how an error reaches the user: ErrorBoxText finishes the message, and CallHandler runs a
 * callable and hands the text of an exception to the reporter instead of letting it out.
 */
#include "app/error_text.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace chronavia {
namespace {

TEST(ErrorBoxTextTest, FullStopOnlyBehindCharactersAboveTheFullStop) {
  EXPECT_EQ(ErrorBoxText("'12ab' ist kein gültiger Integerwert"),
            "'12ab' ist kein gültiger Integerwert.");
  EXPECT_EQ(ErrorBoxText("Fertig."), "Fertig.");
  EXPECT_EQ(ErrorBoxText("Wirklich?"), "Wirklich?.");  // '?' lies above '.'
  EXPECT_EQ(ErrorBoxText("Fehler!"), "Fehler!");       // '!' lies below '.'
  EXPECT_EQ(ErrorBoxText("Nummer 1"), "Nummer 1.");
  EXPECT_EQ(ErrorBoxText("gültig"), "gültig.");
  EXPECT_EQ(ErrorBoxText("Größe ü"), "Größe ü.");  // a UTF-8 tail byte lies above '.'
  EXPECT_EQ(ErrorBoxText(""), "");
}

// Needs no base class: CallHandler asks only for a ShowError that takes the text.
struct Reporter {
  std::vector<std::string> shown;
  void ShowError(const std::string& text) { shown.push_back(text); }
};

TEST(CallHandlerTest, ShowsAnEscapingExceptionAndGoesOn) {
  Reporter reporter;
  int after = 0;
  CallHandler(reporter, [] { throw std::runtime_error("kaputt"); });
  CallHandler(reporter, [&] { ++after; });
  // The added full stop shows that the exception's text is finished as in ErrorBoxText.
  EXPECT_EQ(reporter.shown, std::vector<std::string>{"kaputt."});
  EXPECT_EQ(after, 1);
}

}  // namespace
}  // namespace chronavia
