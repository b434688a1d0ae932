/*
 * Checks how a program start is decided by a named lock. Start returns true when this instance
 * should run and false when another holds the lock, in which case it looks for that instance's
 * window and brings it forward; Finish gives back a lock that was obtained. The fake logs each
 * system call, so the tests compare the exact sequence.
 */
#include "app/instance_guard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fake_single_instance.h"

namespace chronavia {
namespace {

using Calls = std::vector<std::string>;

TEST(InstanceGuardTest, FirstInstanceHoldsTheLockUntilItFinishes) {
  FakeSingleInstance system;
  InstanceGuard guard(system);
  EXPECT_TRUE(guard.Start("Chronavia"));
  guard.Finish();
  EXPECT_EQ(system.calls, (Calls{"lock ssHoraluxFree", "release"}));
}

TEST(InstanceGuardTest, LockThatCannotBeMadeLetsTheProgramRun) {
  FakeSingleInstance system;
  system.lock = LockResult::Failed;
  InstanceGuard guard(system);
  EXPECT_TRUE(guard.Start("Chronavia"));
  guard.Finish();
  EXPECT_EQ(system.calls, Calls{"lock ssHoraluxFree"});  // nothing to release
}

TEST(InstanceGuardTest, SecondInstanceBringsTheMatchingWindowForwardAndEnds) {
  FakeSingleInstance system;
  system.lock = LockResult::AlreadyExists;
  system.own = 7;
  // Its own window comes first; a running instance already carries "Chronavia Free".
  system.windows = {{5, "Chronavia Free"}, {7, "Chronavia"}, {9, "Chronavia"}};
  InstanceGuard guard(system);
  EXPECT_FALSE(guard.Start("Chronavia"));
  // Window 5 has a different title and 7 is the caller's own, so 9 is the first match.
  EXPECT_EQ(guard.OtherWindow(), 9u);
  guard.Finish();
  // No release is logged, because the lock belongs to the other instance.
  EXPECT_EQ(system.calls, (Calls{"lock ssHoraluxFree", "show 9", "foreground 9"}));
}

TEST(InstanceGuardTest, SecondInstanceWithNothingToFindShowsNothing) {
  FakeSingleInstance system;
  system.lock = LockResult::AlreadyExists;
  system.own = 7;
  system.windows = {{5, "Chronavia Free"}, {7, "Chronavia"}};
  InstanceGuard guard(system);
  EXPECT_FALSE(guard.Start("Chronavia"));
  // Zero stands for no window found; the start is still refused.
  EXPECT_EQ(guard.OtherWindow(), 0u);
  EXPECT_EQ(system.calls, Calls{"lock ssHoraluxFree"});
}

}  // namespace
}  // namespace chronavia
