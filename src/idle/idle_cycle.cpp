/*
 * Starts a saver only when none runs and no holder's flag is set.
 */
#include "idle/idle_cycle.h"

#include <algorithm>

namespace chronavia {

bool IdleCycle::Held() const {
  return std::ranges::any_of(held_, [](bool held) { return held; });
}

void IdleCycle::Idle() {
  if (saverRuns_ || Held()) return;
  // Set before the call, so that a SaverEnded from within StartSaver is not overwritten.
  saverRuns_ = true;
  actions_.StartSaver();
}

void IdleCycle::Active() {
  if (saverRuns_ && endOnActive_) actions_.StopSaver();
}

void IdleCycle::SaverEnded() { saverRuns_ = false; }

void IdleCycle::Hold(Holder holder, bool held) {
  const bool wasHeld = Held();
  held_[static_cast<int>(holder)] = held;
  // Only releasing the last hold restarts the wait.
  if (wasHeld && !Held() && !saverRuns_) actions_.RestartIdleTime();
}

}  // namespace chronavia
