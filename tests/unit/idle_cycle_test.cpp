#include "idle/idle_cycle.h"

#include <gtest/gtest.h>

#include <string>

namespace chronavia {
namespace {

// Writes down what the cycle asks for, one letter each: Start, sTop, Restart.
class Recorder final : public IdleCycle::Actions {
 public:
  void StartSaver() override { log += 'S'; }
  void StopSaver() override { log += 'T'; }
  void RestartIdleTime() override { log += 'R'; }
  std::string log;
};

TEST(IdleCycleTest, OneClockPerIdleTimeAndAgainAfterItEnded) {
  Recorder actions;
  IdleCycle cycle(actions, false);
  cycle.Idle();
  cycle.Idle();  // told again while it shows
  EXPECT_EQ(actions.log, "S");
  EXPECT_TRUE(cycle.SaverRuns());
  cycle.Active();  // the saver's own rule ends it: a movement within its tolerance does not
  EXPECT_EQ(actions.log, "S");
  cycle.SaverEnded();
  cycle.Idle();
  EXPECT_EQ(actions.log, "SS");
}

TEST(IdleCycleTest, ActivityEndsTheClockWhereTheSessionSaysSo) {
  Recorder actions;
  IdleCycle cycle(actions, true);
  cycle.Active();  // no clock: nothing to end
  cycle.Idle();
  cycle.Active();
  EXPECT_EQ(actions.log, "ST");
  cycle.SaverEnded();
  cycle.Active();
  EXPECT_EQ(actions.log, "ST");
}

TEST(IdleCycleTest, HeldBackUntilTheLastHolderLetsGoAndCountedFromThen) {
  Recorder actions;
  IdleCycle cycle(actions, false);
  cycle.Hold(Holder::ScreenSaverCalls, true);
  cycle.Hold(Holder::SessionManager, true);
  cycle.Idle();
  cycle.Hold(Holder::ScreenSaverCalls, false);
  cycle.Idle();
  EXPECT_EQ(actions.log, "");
  cycle.Hold(Holder::SessionManager, false);
  EXPECT_EQ(actions.log, "R");
  // Only an idle time after the restart shows the clock.
  cycle.Idle();
  EXPECT_EQ(actions.log, "RS");
}

TEST(IdleCycleTest, AHoldBeginningOrEndingWhileTheClockShowsLeavesIt) {
  Recorder actions;
  IdleCycle cycle(actions, false);
  cycle.Idle();
  cycle.Hold(Holder::ScreenSaverCalls, true);
  cycle.Hold(Holder::ScreenSaverCalls, false);
  EXPECT_EQ(actions.log, "S");
  EXPECT_TRUE(cycle.SaverRuns());
  // A hold that repeats its state changes nothing.
  cycle.SaverEnded();
  cycle.Hold(Holder::SessionManager, false);
  EXPECT_EQ(actions.log, "S");
}

}  // namespace
}  // namespace chronavia
