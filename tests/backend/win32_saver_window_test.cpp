// The saver's window shows the time at once when Windows says that the wall clock (or its zone)
// was set or that the machine woke up: the window's own timer counts neither, and a step by
// whole hours keeps the minute and second of the last frame. A message sent to a window of this
// thread is handled before SendMessage returns, without a tick between.
#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <ostream>
#include <string>

#include "clock/dial.h"
#include "clock/face_parts.h"
#include "fixed_clock.h"
#include "platform/win32/application.h"
#include "platform/win32/saver_window.h"

namespace chronavia::win32 {
namespace {

constexpr LocalTime kBefore{2005, 3, 7, 10, 8, 30, 0};
constexpr LocalTime kAfter{2005, 3, 7, 10, 8, 45, 0};

// The saver's window on the screen, its clock standing at a moment until the test sets it.
class ShownSaver {
 protected:
  explicit ShownSaver(LocalTime before) : clock(before) {}

  // Shows it and waits for the activation's frame, whenever the messages that bring it come.
  void Show(SaverWindowWin32& saver, std::uint16_t secondShown) {
    saver.ShowMainForm();
    window = FindWindowW(L"TForm1", nullptr);
    ASSERT_NE(window, nullptr);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!SecondHandShown(secondShown) && std::chrono::steady_clock::now() < deadline) {
      MSG message;
      while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
      Sleep(10);
    }
    ASSERT_TRUE(SecondHandShown(secondShown));
  }

  // A hand's colour halfway along it, at that dial value, on the screen.
  bool HandShown(std::int32_t diameter, long double value, TColor color) const {
    const Point tip = DialPoint(diameter, state.CentreX, state.CentreY, value);
    HDC dc = GetDC(window);
    const COLORREF pixel = GetPixel(dc, (state.CentreX + tip.X) / 2, (state.CentreY + tip.Y) / 2);
    ReleaseDC(window, dc);
    return pixel == RGB(RedOf(color), GreenOf(color), BlueOf(color));
  }
  bool SecondHandShown(std::uint16_t second) const {
    return HandShown(HandsReaching(state.Diameter - 20).Second, second, options.SecondHandColor);
  }
  bool HourHandShown(const LocalTime& time) const {
    return HandShown(HandsReaching(state.Diameter - 20).Hour,
                     HourHandValue(time, options.Display.DiscreteHours), options.HourHandColor);
  }

  Win32Application app;
  FixedClock clock;
  ClockTexts texts{clock};
  Toption options;
  SaverState state;
  HWND window = nullptr;
};

struct Announcement {
  const char* name;
  UINT message;
  WPARAM wParam;
  bool showsTheNewTime;
};

void PrintTo(const Announcement& announcement, std::ostream* out) { *out << announcement.name; }

class SaverWindowAnnouncementTest : public ShownSaver, public testing::TestWithParam<Announcement> {
 protected:
  SaverWindowAnnouncementTest() : ShownSaver(kBefore) {}
};

TEST_P(SaverWindowAnnouncementTest, ShowsTheTimeOfThen) {
  SaverWindowWin32 saver(app, options, state, texts);
  Show(saver, kBefore.Second);

  clock.Set(kAfter);
  const Announcement announcement = GetParam();
  SendMessageW(window, announcement.message, announcement.wParam, 0);
  EXPECT_EQ(SecondHandShown(kAfter.Second), announcement.showsTheNewTime);
  EXPECT_EQ(SecondHandShown(kBefore.Second), !announcement.showsTheNewTime);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SaverWindowAnnouncementTest,
    testing::Values(Announcement{"ClockSet", WM_TIMECHANGE, 0, true},
                    Announcement{"ResumedByItself", WM_POWERBROADCAST, PBT_APMRESUMEAUTOMATIC,
                                 true},
                    Announcement{"ResumedByTheUser", WM_POWERBROADCAST, PBT_APMRESUMESUSPEND, true},
                    Announcement{"GoingToSleep", WM_POWERBROADCAST, PBT_APMSUSPEND, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A clock set, or a zone changed, by whole hours: minute and second stay the last frame's.
struct ClockStep {
  const char* name;
  LocalTime before;
  LocalTime after;
};

void PrintTo(const ClockStep& step, std::ostream* out) { *out << step.name; }

class SaverWindowClockStepTest : public ShownSaver, public testing::TestWithParam<ClockStep> {
 protected:
  SaverWindowClockStepTest() : ShownSaver(GetParam().before) {}
};

TEST_P(SaverWindowClockStepTest, ShowsTheNewHourAtOnce) {
  const auto& [name, before, after] = GetParam();
  SaverWindowWin32 saver(app, options, state, texts);
  Show(saver, before.Second);
  ASSERT_TRUE(HourHandShown(before));

  clock.Set(after);
  SendMessageW(window, WM_TIMECHANGE, 0, 0);
  EXPECT_TRUE(HourHandShown(after));
  EXPECT_FALSE(HourHandShown(before));
}

INSTANTIATE_TEST_SUITE_P(
    Table, SaverWindowClockStepTest,
    testing::Values(ClockStep{"AnHourForward", kBefore, {2005, 3, 7, 11, 8, 30, 0}},
                    ClockStep{"AnHourBack", kBefore, {2005, 3, 7, 9, 8, 30, 0}},
                    ClockStep{"ADayForwardAndThreeHours", kBefore, {2005, 3, 8, 13, 8, 30, 0}},
                    ClockStep{
                        "AcrossMidnight", {2005, 3, 7, 23, 8, 30, 0}, {2005, 3, 8, 0, 8, 30, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace chronavia::win32
