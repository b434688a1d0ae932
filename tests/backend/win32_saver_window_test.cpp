// The saver's window shows the time at once when Windows says that the wall clock was set or
// that the machine woke up: the window's own timer counts neither. A message sent to a window
// of this thread is handled before SendMessage returns, without a tick between.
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

struct Announcement {
  const char* name;
  UINT message;
  WPARAM wParam;
  bool showsTheNewTime;
};

void PrintTo(const Announcement& announcement, std::ostream* out) { *out << announcement.name; }

class SaverWindowAnnouncementTest : public testing::TestWithParam<Announcement> {
 protected:
  // The second hand's colour halfway along it, at that second, on the screen.
  bool SecondHandShown(std::uint16_t second) const {
    const std::int32_t diameter = HandsReaching(state.Diameter - 20).Second;
    const Point tip = DialPoint(diameter, state.CentreX, state.CentreY, second);
    HDC dc = GetDC(window);
    const COLORREF pixel = GetPixel(dc, (state.CentreX + tip.X) / 2, (state.CentreY + tip.Y) / 2);
    ReleaseDC(window, dc);
    const TColor color = options.SecondHandColor;
    return pixel == RGB(RedOf(color), GreenOf(color), BlueOf(color));
  }

  Win32Application app;
  FixedClock clock{kBefore};
  ClockTexts texts{clock};
  Toption options;
  SaverState state;
  HWND window = nullptr;
};

TEST_P(SaverWindowAnnouncementTest, ShowsTheTimeOfThen) {
  SaverWindowWin32 saver(app, options, state, texts);
  saver.ShowMainForm();
  window = FindWindowW(L"TForm1", nullptr);
  ASSERT_NE(window, nullptr);
  // The activation's frame, whenever the messages that bring it have come.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!SecondHandShown(kBefore.Second) && std::chrono::steady_clock::now() < deadline) {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
    Sleep(10);
  }
  ASSERT_TRUE(SecondHandShown(kBefore.Second));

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

}  // namespace
}  // namespace chronavia::win32
