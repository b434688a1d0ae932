#pragma once

#include "platform/single_instance.h"

namespace chronavia::qt {

// The lock is an abstract Unix socket named after the lock and the user id: the kernel makes
// or refuses it in one step and drops it when the process dies, and no file exists that
// another user could replace. Windows are searched on the X server.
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
  int socket_ = -1;
};

}  // namespace chronavia::qt
