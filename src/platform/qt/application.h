/*
 * Gathers what one run on Qt keeps: the application window with its title, the single-instance
 * guard, the clock, the settings watch and the one form. The forms get a reference to this object,
 * and the preview also one to its clock, so the object has to outlive them. The order of the
 * members matters, as some are built from earlier ones.
 */
#pragma once

#include <QObject>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/application.h"
#include "platform/qt/form.h"
#include "platform/qt/single_instance.h"
#include "platform/qt/system_clock.h"
#include "platform/qt/x11_window.h"
#include "saver/face_choices.h"

namespace chronavia::qt {

// The application object on Qt. A QApplication must exist for its whole life.
class QtApplication final : public Application {
 public:
  // args: the arguments behind the program name; xscreensaverWindow: $XSCREENSAVER_WINDOW;
  // choices: the full-screen face's, from the command line.
  QtApplication(std::vector<std::string> args = {}, const char* xscreensaverWindow = nullptr,
                FaceChoices choices = {});
  ~QtApplication() override;

  std::string Title() const override { return title_; }
  void SetTitle(const std::string& title) override;
  void ShowError(const std::string& text) override;
  void Terminate() override;

  SingleInstance& Instance() override { return instance_; }
  bool HackWindowGiven() const override { return xscreensaverWindow_.has_value(); }
  const Clock& LocalClock() const override;
  LocaleData ReadLocale() const override;
  void WatchSettings(std::function<void()> changed) override;

  void CreateConfigurationForm(Toption& options) override;
  void CreatePreviewForm(const std::string& hostHandleText) override;
  void CreateSaverForm(Toption& options, SaverState& state, const ClockTexts& texts) override;

  void Run() override;
  void DestroyForm() override;

 private:
  // Declared first because the application window is built from it, and the instance guard in turn
  // from that window's id.
  std::string title_;
  X11AppWindow appWindow_;
  LinuxSingleInstance instance_{appWindow_.Id()};
  SystemClock clock_;
  // Null while nobody watches the settings.
  std::unique_ptr<QObject> settingsWatch_;
  // Declared after the clock, so that it is destroyed before it.
  std::unique_ptr<Form> form_;
  std::optional<std::uint32_t> xscreensaverWindow_;
  FaceChoices choices_;
  bool terminated_ = false;
};

}  // namespace chronavia::qt
