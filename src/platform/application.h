#pragma once

#include <functional>
#include <string>

#include "platform/locale.h"
#include "platform/single_instance.h"

namespace chronavia {

class Clock;
class ClockTexts;
struct Toption;
struct SaverState;

// The platform's application object: its hidden application window carries the title, it
// creates the one form of a run and runs the message loop.
class Application {
 public:
  virtual ~Application() = default;

  // The caption of the application window: the default title until SetTitle.
  virtual std::string Title() const = 0;
  virtual void SetTitle(const std::string& title) = 0;
  // Error icon, one "OK" button, the title as caption.
  virtual void ShowError(const std::string& text) = 0;
  // Ends the message loop once control returns to it; also before the loop has started.
  virtual void Terminate() = 0;

  // The named lock and the window search of the single-instance guard.
  virtual SingleInstance& Instance() = 0;
  // Whether a screen-saver daemon named a window for the full-screen mode to draw into
  // (XScreenSaver's hack windows, one per monitor).
  virtual bool HackWindowGiven() const = 0;

  // The local clock, and the weekday names and time separator of the user's locale.
  virtual const Clock& LocalClock() const = 0;
  virtual LocaleData ReadLocale() const = 0;
  // changed runs whenever the system announces a change of its settings; empty stops that.
  virtual void WatchSettings(std::function<void()> changed) = 0;

  // Exactly one of these is called in a run; that form becomes the main form.
  virtual void CreateConfigurationForm(Toption& options) = 0;
  virtual void CreatePreviewForm(const std::string& hostHandleText) = 0;
  virtual void CreateSaverForm(Toption& options, SaverState& state, const ClockTexts& texts) = 0;

  // Shows the main form and processes messages until a termination request arrives.
  virtual void Run() = 0;
  // Destroys the form with its components.
  virtual void DestroyForm() = 0;
};

}  // namespace chronavia
