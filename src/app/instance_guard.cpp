/*
 * Lets one process run at a time by means of a named lock, and brings the holder's window forward
 * when a second one starts. Finish releases only a lock that Start created.
 */
#include "app/instance_guard.h"

namespace chronavia {

bool InstanceGuard::Start(const std::string& currentTitle) {
  started_ = true;
  const LockResult result = system_.CreateLock(kInstanceLockName);
  owned_ = result == LockResult::Created;
  if (result != LockResult::AlreadyExists) return true;

  // Our own application window carries the same title: look on behind it.
  otherWindow_ = 0;
  // Each search resumes behind the last window found; 0 starts it and also means none is left.
  do {
    otherWindow_ = system_.FindApplicationWindow(otherWindow_, currentTitle);
  } while (otherWindow_ != 0 && otherWindow_ == system_.OwnApplicationWindow());
  if (otherWindow_ != 0) {
    system_.ShowNormal(otherWindow_);
    system_.SetForeground(otherWindow_);
  }
  return false;
}

void InstanceGuard::Finish() {
  if (started_ && owned_) system_.ReleaseLock();
  started_ = false;
}

}  // namespace chronavia
