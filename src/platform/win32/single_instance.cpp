/*
 * Detects an earlier run through a named mutex and can bring that run's window to the front.
 * CreateLock tells whether the name was already taken; the other window calls look up
 * "TApplication" windows by caption, show them and activate them.
 */
#include "platform/win32/single_instance.h"

#include <cstdint>

#include "platform/win32/text.h"

namespace chronavia::win32 {

namespace {

HWND AsWindow(WindowId window) {
  return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(window));
}

}  // namespace

LockResult WindowsSingleInstance::CreateLock(const std::string& name) {
  mutex_ = CreateMutexW(nullptr, TRUE, Wide(name).c_str());
  const DWORD error = GetLastError();
  // For an existing mutex CreateMutexW still returns a valid handle, so only the error code tells
  // it from a new one.
  if (error == ERROR_ALREADY_EXISTS) return LockResult::AlreadyExists;
  return mutex_ ? LockResult::Created : LockResult::Failed;
}

void WindowsSingleInstance::ReleaseLock() {
  if (mutex_) ReleaseMutex(mutex_);
}

WindowId WindowsSingleInstance::FindApplicationWindow(WindowId after, const std::string& title) {
  // An after of 0 starts the search at the first top-level window; passing the last result back
  // continues behind it.
  return reinterpret_cast<std::uintptr_t>(
      FindWindowExW(nullptr, AsWindow(after), L"TApplication", Wide(title).c_str()));
}

WindowId WindowsSingleInstance::OwnApplicationWindow() const {
  return reinterpret_cast<std::uintptr_t>(ownApplicationWindow_);
}

void WindowsSingleInstance::ShowNormal(WindowId window) {
  ShowWindow(AsWindow(window), SW_SHOWNORMAL);
}

void WindowsSingleInstance::SetForeground(WindowId window) {
  SetForegroundWindow(AsWindow(window));
}

}  // namespace chronavia::win32
