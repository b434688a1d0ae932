#pragma once

#include <string>

#include "platform/single_instance.h"

namespace chronavia::qt {

// An exclusive flock on a file of the lock's name in the user's runtime folder
// (XDG_RUNTIME_DIR, or Qt's private fallback for it): only the user can make or replace
// anything there, links are not followed, and the kernel drops the lock when the process dies.
class RuntimeLock {
 public:
  RuntimeLock() = default;
  RuntimeLock(const RuntimeLock&) = delete;
  RuntimeLock& operator=(const RuntimeLock&) = delete;
  ~RuntimeLock() { Release(); }

  LockResult Create(const std::string& name);
  void Release();

 private:
  int file_ = -1;
};

}  // namespace chronavia::qt
