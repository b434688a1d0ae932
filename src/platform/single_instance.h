#pragma once

#include <cstdint>
#include <string>

namespace chronavia {

// A native window, as an opaque number (an HWND or an X window id).
using WindowId = std::uint64_t;

enum class LockResult { Created, AlreadyExists, Failed };

// What the single-instance guard needs of the system: a named lock that the system releases
// when its process dies, and the search for application windows by title.
class SingleInstance {
 public:
  virtual ~SingleInstance() = default;

  // Creates the lock, or opens it where it exists already; one atomic step.
  virtual LockResult CreateLock(const std::string& name) = 0;
  virtual void ReleaseLock() = 0;

  // The next top-level "TApplication" window after `after` (from the first when 0) whose
  // caption is title; 0 when there is none.
  virtual WindowId FindApplicationWindow(WindowId after, const std::string& title) = 0;
  // This process's own application window.
  virtual WindowId OwnApplicationWindow() const = 0;
  virtual void ShowNormal(WindowId window) = 0;
  virtual void SetForeground(WindowId window) = 0;
};

}  // namespace chronavia
