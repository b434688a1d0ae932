#pragma once

#include "platform/win32/form.h"
#include "platform/win32/native_window.h"

namespace chronavia {
class Application;
struct Toption;
}  // namespace chronavia

namespace chronavia::win32 {

// The configuration dialog: a fixed dialog with the default button "OK".
class ConfigurationWindow final : public NativeWindow, public Form {
 public:
  ConfigurationWindow(Application& app, Toption& options);

  void ShowMainForm() override;
  bool PreTranslate(MSG& message) override;

 private:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

  Application& app_;
  HWND button1_ = nullptr;
};

}  // namespace chronavia::win32
