/*
 * Joins the per-name lock with the search for another instance's window on X, so a caller can walk
 * the matches by passing each result back as after.
 */
#pragma once

#include <string>

#include "platform/qt/runtime_lock.h"
#include "platform/single_instance.h"

namespace chronavia::qt {

// The lock is a RuntimeLock; windows are searched on the X server.
class LinuxSingleInstance final : public SingleInstance {
 public:
  explicit LinuxSingleInstance(WindowId ownApplicationWindow)
      : ownApplicationWindow_(ownApplicationWindow) {}

  LockResult CreateLock(const std::string& name) override;
  void ReleaseLock() override;
  WindowId FindApplicationWindow(WindowId after, const std::string& title) override;
  WindowId OwnApplicationWindow() const override { return ownApplicationWindow_; }
  void ShowNormal(WindowId window) override;
  void SetForeground(WindowId window) override;

 private:
  // Fixed at construction and only handed back; the search doesn't skip it.
  WindowId ownApplicationWindow_;
  RuntimeLock lock_;
};

}  // namespace chronavia::qt
