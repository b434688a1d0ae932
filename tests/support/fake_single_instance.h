/*
 * Plays the system behind SingleInstance: a test fills in the fields, then reads from calls which
 * lock, release, show and foreground requests came, in order. The two window queries leave no
 * entry there.
 */
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/single_instance.h"

namespace chronavia {

// A system with a list of application windows (id, title) in stacking order.
class FakeSingleInstance final : public SingleInstance {
 public:
  LockResult lock = LockResult::Created;
  std::vector<std::pair<WindowId, std::string>> windows;
  WindowId own = 0;
  std::vector<std::string> calls;

  LockResult CreateLock(const std::string& name) override {
    calls.push_back("lock " + name);
    return lock;
  }
  void ReleaseLock() override { calls.push_back("release"); }
  WindowId FindApplicationWindow(WindowId after, const std::string& title) override {
    // A search from 0 starts at the front, any other just behind after, so repeated calls walk
    // through windows of equal title. An unlisted after gives 0.
    bool searching = after == 0;
    for (const auto& [id, caption] : windows) {
      if (!searching) {
        searching = id == after;
        continue;
      }
      if (caption == title) return id;
    }
    return 0;
  }
  WindowId OwnApplicationWindow() const override { return own; }
  void ShowNormal(WindowId window) override { calls.push_back("show " + std::to_string(window)); }
  void SetForeground(WindowId window) override {
    calls.push_back("foreground " + std::to_string(window));
  }
};

}  // namespace chronavia
