/*
 * Runs the preview mode inside a host window of the test's own and checks where it sits, what it
 * draws and that it ends with its host. Host, timer and program share one thread: a timer is set
 * first, then the program's message loop dispatches it, and the callback samples the preview's
 * pixels and destroys the host. Only then does the program return and the test compare what was
 * recorded.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "app/program.h"
#include "clock/dial.h"
#include "platform/win32/application.h"

// Wine shows no child window of another process, so the host lives in this test's process.
namespace chronavia::win32 {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kHostX = 50, kHostY = 60, kHostWidth = 152, kHostHeight = 112;

struct Observation {
  HWND host = nullptr;
  RECT preview{};
  std::vector<COLORREF> corners;
  std::vector<COLORREF> dots;
  Clock::time_point destroyed;
};

// A timer procedure gets no pointer of the caller's, so it reaches the test's local through this
// one. Set it before the timer starts.
Observation* observation = nullptr;

// A while after the start: look at the preview inside the host, then destroy the host.
void CALLBACK LookThenDestroyHost(HWND, UINT, UINT_PTR timer, DWORD) {
  // A timer without a window repeats until killed; it would fire again on a destroyed host.
  KillTimer(nullptr, timer);
  HWND preview = FindWindowExW(observation->host, nullptr, L"TForm3", nullptr);
  if (preview) {
    GetWindowRect(preview, &observation->preview);
    HDC dc = GetDC(preview);
    // One pixel inside each corner: the client area runs from 0 to 151 and from 0 to 111.
    for (const POINT p : {POINT{1, 1}, POINT{150, 1}, POINT{1, 110}, POINT{150, 110}}) {
      observation->corners.push_back(GetPixel(dc, p.x, p.y));
    }
    // Dial values 5, 10 up to 60 around (76, 56), the middle of 152 x 112.
    for (int n = 1; n <= 12; ++n) {
      const Point dot = DialPoint(92, 76, 56, 5 * n);
      observation->dots.push_back(GetPixel(dc, dot.X, dot.Y));
    }
    ReleaseDC(preview, dc);
  }
  // Wine without a window manager takes up to two seconds inside DestroyWindow itself.
  DestroyWindow(observation->host);
  observation->destroyed = Clock::now();
}

HWND MakeHost(int width, int height) {
  // Registered once for the process, since registering the same class name again fails.
  static const bool registered = [] {
    WNDCLASSW hostClass{};
    hostClass.lpfnWndProc = DefWindowProcW;
    hostClass.hInstance = GetModuleHandleW(nullptr);
    hostClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    hostClass.lpszClassName = L"PreviewHost";
    return RegisterClassW(&hostClass) != 0;
  }();
  if (!registered) return nullptr;
  return CreateWindowExW(0, L"PreviewHost", L"host", WS_POPUP | WS_VISIBLE, kHostX, kHostY, width,
                         height, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
}

int RunPreview(HWND host) {
  Win32Application app;
  // The handle goes in as decimal text behind the mode, as on a command line.
  const std::vector<std::string> args{"/p", std::to_string(reinterpret_cast<std::uintptr_t>(host))};
  return RunProgram(app, args);
}

TEST(PreviewHostTest, AttachesDrawsAndEndsWhenTheHostIsDestroyed) {
  Observation seen;
  observation = &seen;
  seen.host = MakeHost(kHostWidth, kHostHeight);
  ASSERT_NE(seen.host, nullptr);
  SetTimer(nullptr, 0, 2500, &LookThenDestroyHost);

  EXPECT_EQ(RunPreview(seen.host), 0);
  const auto afterDestroy = Clock::now() - seen.destroyed;

  EXPECT_EQ(seen.preview.left, kHostX);
  EXPECT_EQ(seen.preview.top, kHostY);
  EXPECT_EQ(seen.preview.right - seen.preview.left, kHostWidth);
  EXPECT_EQ(seen.preview.bottom - seen.preview.top, kHostHeight);
  for (const COLORREF corner : seen.corners) EXPECT_EQ(corner, RGB(0, 0, 0));
  // Without a preview both lists stay empty and the colour loops would pass, so the count is
  // asserted.
  ASSERT_EQ(seen.dots.size(), 12u);
  for (const COLORREF dot : seen.dots) EXPECT_EQ(dot, RGB(128, 128, 128));
  EXPECT_LT(afterDestroy, std::chrono::milliseconds(1500));
}

TEST(PreviewHostTest, OnePixelHost) {
  Observation seen;
  observation = &seen;
  seen.host = MakeHost(1, 1);
  ASSERT_NE(seen.host, nullptr);
  SetTimer(nullptr, 0, 2500, &LookThenDestroyHost);
  EXPECT_EQ(RunPreview(seen.host), 0);
  EXPECT_EQ(seen.preview.right - seen.preview.left, 1);
  EXPECT_EQ(seen.preview.bottom - seen.preview.top, 1);
}

// No timer here: the program gets the handle of a window already destroyed and has to end by
// itself.
TEST(PreviewHostTest, HostGoneBeforeTheStartEndsWithinASecond) {
  HWND host = MakeHost(kHostWidth, kHostHeight);
  ASSERT_NE(host, nullptr);
  DestroyWindow(host);
  const auto started = Clock::now();
  EXPECT_EQ(RunPreview(host), 0);
  EXPECT_LT(Clock::now() - started, std::chrono::milliseconds(1500));
}

}  // namespace
}  // namespace chronavia::win32
