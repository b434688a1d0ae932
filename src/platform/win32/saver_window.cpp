#include "platform/win32/saver_window.h"

#include <windowsx.h>

#include <algorithm>
#include <utility>

#include "app/error_text.h"
#include "platform/application.h"
#include "platform/win32/image_paint.h"
#include "platform/win32/text.h"
#include "product.h"

namespace chronavia::win32 {

namespace {

constexpr UINT_PTR kTimer1 = 1;

}  // namespace

SaverWindowWin32::SaverWindowWin32(Application& app, Toption& options, SaverState& state,
                                   const ClockTexts& texts)
    : app_(app), form_(options, state, texts, *this) {
  RegisterWindowClass(L"TForm1", static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  const RECT screen{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  Create(WS_EX_TOPMOST, L"TForm1", Wide(kApplicationTitle).c_str(), WS_POPUP | WS_CLIPCHILDREN,
         screen, nullptr);
  FollowResolution();
  SetTimer(Handle(), kTimer1, TForm1::kTimer1Interval, nullptr);
  call_([this] { form_.FormCreate(); });
}

void SaverWindowWin32::ShowMainForm() {
  // Sends WM_SHOWWINDOW, so initialisieren runs before the covers are made.
  ShowWindow(Handle(), SW_SHOW);
  PlaceOnMonitors();
  // After the placement, so that the clock window is the one brought to the front once the covers
  // exist.
  SetForegroundWindow(Handle());
}

namespace {

// The monitors as Windows lists them: work areas, positions and the primary's flag.
std::vector<MONITORINFO> Monitors() {
  std::vector<MONITORINFO> monitors;
  EnumDisplayMonitors(
      nullptr, nullptr,
      [](HMONITOR monitor, HDC, LPRECT, LPARAM found) -> BOOL {
        MONITORINFO info{};
        info.cbSize = sizeof info;
        if (GetMonitorInfoW(monitor, &info)) {
          reinterpret_cast<std::vector<MONITORINFO>*>(found)->push_back(info);
        }
        // Goes on to the next monitor; one whose data could not be read is left out of the list.
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&monitors));
  return monitors;
}

// The order and the primary flag count. The work area does not, so a moved taskbar leads to no new
// placement.
bool SameMonitors(const std::vector<MONITORINFO>& a, const std::vector<MONITORINFO>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](const MONITORINFO& x, const MONITORINFO& y) {
                      return EqualRect(&x.rcMonitor, &y.rcMonitor) && x.dwFlags == y.dwFlags;
                    });
}

}  // namespace

void SaverWindowWin32::PlaceOnMonitors() {
  placed_ = Monitors();
  // Destroys the old covers, as the number and areas of the monitors may have changed.
  covers_.clear();
  const CoverWindowWin32::Handlers handlers{
      [this] { call_([this] { form_.FormKeyDown(); }); },
      [this](POINT screenPosition) { MouseMoveAt(screenPosition); }};
  // With a primary from 0 to 1920 and a second monitor from -1280 to 0, the clock window goes to
  // left 0 with width 1920, and one cover gets the area that starts at -1280.
  for (const MONITORINFO& monitor : placed_) {
    const RECT& area = monitor.rcMonitor;
    if (monitor.dwFlags & MONITORINFOF_PRIMARY) {
      SetWindowPos(Handle(), HWND_TOPMOST, area.left, area.top, area.right - area.left,
                   area.bottom - area.top, SWP_NOACTIVATE);
    } else {
      covers_.push_back(std::make_unique<CoverWindowWin32>(area, handlers));
    }
  }
}

void SaverWindowWin32::FollowMonitors() {
  if (!SameMonitors(Monitors(), placed_)) PlaceOnMonitors();
}

void SaverWindowWin32::FollowResolution() { image1_.UseResolution(WindowPixelsPerInch(Handle())); }

void SaverWindowWin32::MouseMoveAt(POINT screenPosition) {
  // In one coordinate system for all monitors: the clock window's client area, extended.
  ScreenToClient(Handle(), &screenPosition);
  // These match the coordinates of WM_MOUSEMOVE, so crossing to another monitor looks like a plain
  // move. With the clock window at 0, 0, a pointer 100 pixels to its left gives x = -100.
  call_([&] { form_.FormMouseMove(screenPosition.x, screenPosition.y); });
}

LRESULT SaverWindowWin32::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:  // Alt and F10 too
      call_([this] { form_.FormKeyDown(); });
      return 0;
    case WM_MOUSEMOVE: {
      const int x = GET_X_LPARAM(lParam);
      const int y = GET_Y_LPARAM(lParam);
      call_([&] { form_.FormMouseMove(x, y); });
      return 0;
    }
    case WM_DISPLAYCHANGE:
      FollowMonitors();
      return 0;
    case WM_ACTIVATE:
      if (LOWORD(wParam) != WA_INACTIVE) call_([this] { form_.FormActivate(); });
      return 0;
    case WM_SHOWWINDOW:
      if (wParam) call_([this] { form_.initialisieren(); });
      return 0;
    case WM_SIZE:
      call_([this] { form_.initialisieren(); });
      return 0;
    case WM_DPICHANGED:
      // Another monitor's scale, or this one's changed: the window stays where it is placed,
      // over its monitor, and the face is laid out for the new scale.
      FollowResolution();
      call_([this] { form_.initialisieren(); });
      return 0;
    case WM_TIMER:
      if (wParam == kTimer1) {
        // Also at each tick: a change of monitors can come before the system's lists have
        // caught up with it (seen under Wine).
        FollowMonitors();
        call_([this] { form_.Timer1Timer(); });
      }
      return 0;
    case WM_TIMECHANGE:  // the wall clock or its zone was set: the new time now
      call_([this] { form_.ClockChanged(); });
      return 0;
    case WM_POWERBROADCAST:
      // The timer counts no time asleep: the time after the resume now.
      if (wParam == PBT_APMRESUMEAUTOMATIC || wParam == PBT_APMRESUMESUSPEND) {
        call_([this] { form_.ClockChanged(); });
      }
      return TRUE;
    case WM_ERASEBKGND:
      return 1;  // WM_PAINT covers every pixel: no flicker
    case WM_PAINT:
      PaintImage(Handle(), image1_.Bitmap());
      return 0;
    case WM_SETCURSOR:
      if (cursorNone_ && LOWORD(lParam) == HTCLIENT) {
        SetCursor(nullptr);
        return TRUE;
      }
      break;
    case WM_CLOSE:
      call_([this] { form_.FormClose(); });
      DestroyWindow(Handle());
      return 0;
    case WM_DESTROY:
      KillTimer(Handle(), kTimer1);
      app_.Terminate();  // the main form is gone
      return 0;
  }
  return NativeWindow::HandleMessage(message, wParam, lParam);
}

void SaverWindowWin32::RepaintImage1(const std::vector<TRect>& changed) {
  RepaintNow(Handle(), changed);
}

std::int32_t SaverWindowWin32::ImageWidth() const {
  RECT client{};
  GetClientRect(Handle(), &client);
  return client.right - client.left;
}

std::int32_t SaverWindowWin32::ImageHeight() const {
  RECT client{};
  GetClientRect(Handle(), &client);
  return client.bottom - client.top;
}

std::int32_t SaverWindowWin32::WorkAreaHeight() const {
  RECT workArea{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &workArea, 0);
  // Device pixels, as a DPI-aware program is told, in logical ones.
  return MulDiv(workArea.bottom - workArea.top, 96, WindowPixelsPerInch(Handle()));
}

double SaverWindowWin32::PixelRatio() const { return WindowPixelsPerInch(Handle()) / 96.0; }

void SaverWindowWin32::StartTimer1(std::int32_t milliseconds) {
  // The same id replaces the timer: it next fires that long from now.
  SetTimer(Handle(), kTimer1, static_cast<UINT>(milliseconds), nullptr);
}

void SaverWindowWin32::SetCursorNone() {
  // The flag keeps the cursor hidden at each later WM_SETCURSOR, and the call below hides it at
  // once, without waiting for the mouse to move.
  cursorNone_ = true;
  SetCursor(nullptr);
}

// The :: picks the Win32 function, which this method's own name would hide.
void SaverWindowWin32::ShowCursor() { ::ShowCursor(TRUE); }

void SaverWindowWin32::Terminate() { app_.Terminate(); }

}  // namespace chronavia::win32
