#pragma once

#include <string>

#include "platform/win32/form.h"
#include "platform/win32/native_window.h"

namespace chronavia {
class Application;
}

namespace chronavia::win32 {

// The preview window. Until it is attached to its host it is a small black window of its own.
class PreviewWindow final : public NativeWindow, public Form {
 public:
  PreviewWindow(Application& app, const std::string& hostHandleText);

  void ShowMainForm() override;

 private:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

  Application& app_;
};

}  // namespace chronavia::win32
