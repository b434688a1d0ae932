#pragma once

#include <string>

#include "platform/single_instance.h"

namespace chronavia::qt {

// The lock is an exclusive flock on a file of the lock's name in the user's runtime folder
// (XDG_RUNTIME_DIR, or Qt's private fallback for it): only the user can make or replace
// anything there, links are not followed, and the kernel drops the lock when the process dies.
// Windows are searched on the X server.
class LinuxSingleInstance final : public SingleInstance {
 public:
  explicit LinuxSingleInstance(WindowId ownApplicationWindow)
      : ownApplicationWindow_(ownApplicationWindow) {}
  ~LinuxSingleInstance() override;

  LockResult CreateLock(const std::string& name) override;
  void ReleaseLock() override;
  WindowId FindApplicationWindow(WindowId after, const std::string& title) override;
  WindowId OwnApplicationWindow() const override { return ownApplicationWindow_; }
  void ShowNormal(WindowId window) override;
  void SetForeground(WindowId window) override;

 private:
  WindowId ownApplicationWindow_;
  int file_ = -1;
};

}  // namespace chronavia::qt
