#pragma once

#include <windows.h>

#include <string>

#include "platform/single_instance.h"

namespace chronavia::win32 {

// A named mutex as the lock; top-level "TApplication" windows found by their caption.
class WindowsSingleInstance final : public SingleInstance {
 public:
  explicit WindowsSingleInstance(HWND ownApplicationWindow)
      : ownApplicationWindow_(ownApplicationWindow) {}

  LockResult CreateLock(const std::string& name) override;
  void ReleaseLock() override;
  WindowId FindApplicationWindow(WindowId after, const std::string& title) override;
  WindowId OwnApplicationWindow() const override;
  void ShowNormal(WindowId window) override;
  void SetForeground(WindowId window) override;

 private:
  HWND ownApplicationWindow_;
  // Not closed: the end of the process closes it.
  HANDLE mutex_ = nullptr;
};

}  // namespace chronavia::win32
