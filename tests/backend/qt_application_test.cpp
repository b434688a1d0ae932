/*
 * Sends a QtApplication its events by hand, and ends it before its loop starts, to check the
 * settings watcher and an early end.
 */
#include <QCoreApplication>
#include <QEvent>
#include <gtest/gtest.h>

#include "clock/options.h"
#include "platform/qt/application.h"

namespace chronavia::qt {
namespace {

TEST(QtApplicationTest, LocaleChangeEventsReachTheWatcherUntilItStops) {
  QtApplication app;
  int changes = 0;
  app.WatchSettings([&] { ++changes; });
  QEvent change(QEvent::LocaleChange);
  QCoreApplication::sendEvent(qApp, &change);
  EXPECT_EQ(changes, 1);

  // An empty function takes the watcher's place, so the second event must leave the count at 1.
  app.WatchSettings({});
  QCoreApplication::sendEvent(qApp, &change);
  EXPECT_EQ(changes, 1);
}

TEST(QtApplicationTest, TerminateBeforeTheLoopEndsTheRunWithoutHanging) {
  QtApplication app;
  Toption options;
  app.CreateConfigurationForm(options);
  app.Terminate();
  app.Run();  // returns at once
  app.DestroyForm();
}

}  // namespace
}  // namespace chronavia::qt
