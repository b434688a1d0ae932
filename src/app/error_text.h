#pragma once

#include <exception>
#include <string>
#include <string_view>
#include <utility>

namespace chronavia {

// The text of an error box for an exception's message: a full stop is appended when the last
// character's code lies above that of ".".
std::string ErrorBoxText(std::string_view message);

// Runs one form or event handler. An exception that leaves it is shown in an error box and the
// program goes on; nothing escapes into the platform's event dispatch.
template <class Reporter, class Handler>
void CallHandler(Reporter& reporter, Handler&& handler) noexcept {
  try {
    handler();
  } catch (const std::exception& error) {
    reporter.ShowError(ErrorBoxText(error.what()));
  } catch (...) {
    reporter.ShowError(ErrorBoxText("Unbekannter Fehler"));
  }
}

// CallHandler for one reporter, as a window's event code calls it: call_([this] { ... }).
template <class Reporter>
class HandlerRunner {
 public:
  explicit HandlerRunner(Reporter& reporter) : reporter_(reporter) {}
  template <class Handler>
  void operator()(Handler&& handler) const noexcept {
    CallHandler(reporter_, std::forward<Handler>(handler));
  }

 private:
  Reporter& reporter_;
};

}  // namespace chronavia
