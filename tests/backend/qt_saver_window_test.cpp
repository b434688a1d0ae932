// The full-screen window's start where the first exposure activates it and the focus follows,
// as where a window manager gives the focus after the window is on the screen.
#include <QCoreApplication>
#include <QFocusEvent>
#include <QMouseEvent>
#include <QPointingDevice>
#include <gtest/gtest.h>
#include <qpa/qwindowsysteminterface.h>

#include "clock/clock_texts.h"
#include "clock/options.h"
#include "platform/qt/application.h"
#include "platform/qt/saver_window.h"
#include "saver/saver_state.h"

namespace chronavia::qt {
namespace {

// Counts what draws a frame: each asks the time first.
class CountingClock final : public Clock {
 public:
  LocalTime Now() const override {
    ++calls;
    return {2005, 3, 7, 10, 8, 30, 0};
  }
  mutable int calls = 0;
};

void MoveTo(QWindow& window, QPointF position) {
  QMouseEvent move(QEvent::MouseMove, position, position, position, Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier, QPointingDevice::primaryPointingDevice());
  QCoreApplication::sendEvent(&window, &move);
}

TEST(QtSaverWindowTest, TheFocusAfterTheFirstExposureDrawsNothingAndKeepsThePointer) {
  QtApplication app;
  Toption options;
  SaverState state;
  CountingClock clock;
  const ClockTexts texts(clock);
  SaverWindowQt window(app, options, state, texts, FaceChoices{});
  window.setGeometry(0, 0, 640, 480);
  // Shown; its exposure delivered at once, before what the platform queued on the show (its
  // activation first) is handled.
  window.setVisible(true);
  QWindowSystemInterface::handleExposeEvent<QWindowSystemInterface::SynchronousDelivery>(
      &window, QRegion(0, 0, 640, 480));
  ASSERT_GT(clock.calls, 0) << "the exposure drew no frame";

  // Remembered where first seen; a move within the tolerance leaves it there.
  MoveTo(window, {100, 100});
  MoveTo(window, {108, 108});
  const int drawn = clock.calls;
  QFocusEvent focus(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
  QCoreApplication::sendEvent(&window, &focus);
  EXPECT_EQ(clock.calls, drawn) << "the focus drew the first frame again";
  EXPECT_EQ(state.MouseX, 100);
  EXPECT_EQ(state.MouseY, 100);
}

}  // namespace
}  // namespace chronavia::qt
