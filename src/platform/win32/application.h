/*
 * Joins the portable Application interface to a native window, so that shared code can set the
 * title, report errors, pick a form and run it without touching Windows types. NativeWindow is a
 * private base: callers cannot reach the handle through this object, while the class itself passes
 * it to the guard and the preview form.
 */
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/application.h"
#include "platform/win32/form.h"
#include "platform/win32/native_window.h"
#include "platform/win32/single_instance.h"
#include "platform/win32/system_clock.h"

namespace chronavia::win32 {

// The application object: a hidden top-level window of class "TApplication" whose caption is
// the title, and the message loop.
class Win32Application final : public Application, private NativeWindow {
 public:
  Win32Application();
  ~Win32Application() override;

  std::string Title() const override { return title_; }
  void SetTitle(const std::string& title) override;
  void ShowError(const std::string& text) override;
  void Terminate() override;

  SingleInstance& Instance() override { return instance_; }
  bool HackWindowGiven() const override { return false; }  // XScreenSaver is Linux's
  const Clock& LocalClock() const override;
  LocaleData ReadLocale() const override;
  void WatchSettings(std::function<void()> changed) override;

  void CreateConfigurationForm(Toption& options) override;
  void CreatePreviewForm(const std::string& hostHandleText) override;
  void CreateSaverForm(Toption& options, SaverState& state, const ClockTexts& texts) override;

  void Run() override;
  void DestroyForm() override;

 private:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

  std::string title_;
  SystemClock clock_;
  // Null until the constructor's window exists, then assigned anew with its handle.
  WindowsSingleInstance instance_{nullptr};
  std::function<void()> settingsChanged_;
  // Declared after clock_, so it is destroyed first: the preview form is given that clock.
  std::unique_ptr<Form> form_;
  bool terminated_ = false;
};

}  // namespace chronavia::win32
