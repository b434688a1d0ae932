#pragma once

#include <windows.h>

#include <functional>

#include "platform/win32/native_window.h"

namespace chronavia::win32 {

// A black topmost pop-up over one monitor besides the clock's while the saver runs, the pointer
// hidden. It never takes the focus; keys and pointer movements that reach it go to the
// saver's handlers, the pointer's position in screen coordinates.
class CoverWindowWin32 final : public NativeWindow {
 public:
  struct Handlers {
    std::function<void()> keyDown;
    std::function<void(POINT screenPosition)> mouseMove;
  };

  CoverWindowWin32(const RECT& monitor, Handlers handlers);

 private:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

  Handlers handlers_;
};

}  // namespace chronavia::win32
