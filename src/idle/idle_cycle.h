#pragma once

#include <array>

namespace chronavia {

// Who may hold the clock back besides the compositor, which holds back its idle events itself.
enum class Holder { ScreenSaverCalls, SessionManager, kCount };

// When the clock shows: after the idle time, unless held back; and again after the next one.
class IdleCycle {
 public:
  class Actions {
   public:
    virtual ~Actions() = default;
    virtual void StartSaver() = 0;
    virtual void StopSaver() = 0;
    // Counts the idle time afresh from now.
    virtual void RestartIdleTime() = 0;
  };

  // endOnActive: the session's report of input ends the clock, for sessions whose compositor
  // may leave the clock's window without the keyboard.
  IdleCycle(Actions& actions, bool endOnActive) : actions_(actions), endOnActive_(endOnActive) {}

  void Idle();
  void Active();
  void SaverEnded();
  // An end of holding back counts as input: the idle time starts then.
  void Hold(Holder holder, bool held);

  bool SaverRuns() const { return saverRuns_; }
  bool Held() const;

 private:
  Actions& actions_;
  bool endOnActive_;
  bool saverRuns_ = false;
  std::array<bool, static_cast<int>(Holder::kCount)> held_{};
};

}  // namespace chronavia
