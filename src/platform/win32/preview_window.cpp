/*
 * Runs the preview form in a child window that starts under the application's window and can be
 * moved into a host window given by its number. Window messages become calls to form_, each
 * through call_, and the form gets this object to act back on the window. The window has to exist
 * before FormCreate runs, since those methods work on Handle(). The run ends through Terminate,
 * whether it is called through the interface or because the window was destroyed.
 */
#include "platform/win32/preview_window.h"

#include <utility>

#include "app/error_text.h"
#include "platform/application.h"
#include "platform/win32/image_paint.h"
#include "platform/win32/text.h"
#include "product.h"

namespace chronavia::win32 {

namespace {

constexpr UINT_PTR kTimer1 = 1;
// A child of the host's window, no extended style.
constexpr DWORD kStyle = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN;

// Windows keeps window handles to 32 significant bits even in a 64-bit process, so a number of
// that size is enough to name one.
HWND AsWindow(std::uint32_t handle) {
  return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(handle));
}

}  // namespace

PreviewWindowWin32::PreviewWindowWin32(Application& app, HWND applicationWindow,
                                       const std::string& hostHandleText, const Clock& clock)
    : app_(app), applicationWindow_(applicationWindow), form_(hostHandleText, clock, *this) {
  RegisterWindowClass(L"TForm3", static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  Create(0, L"TForm3", Wide(kApplicationTitle).c_str(), kStyle,
         RECT{0, 0, TForm3::kDesignWidth, TForm3::kDesignHeight}, applicationWindow_);
  // The timer runs from creation, so a failed start still ends at its first tick.
  SetTimer(Handle(), kTimer1, TForm3::kTimer1Interval, nullptr);
  // Comes last: the form can reach the window and stop the timer from here on, so both must exist.
  call_([this] { form_.FormCreate(); });
}

void PreviewWindowWin32::ShowMainForm() {
  call_([this] { form_.FormShow(); });
  ShowWindow(Handle(), SW_SHOW);
}

LRESULT PreviewWindowWin32::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_TIMER:
      if (wParam == kTimer1) call_([this] { form_.Timer1Timer(); });
      return 0;
    case WM_ACTIVATE:
      if (LOWORD(wParam) != WA_INACTIVE) call_([this] { form_.FormActivate(); });
      return 0;
    case WM_ERASEBKGND:
      // Reports the background as erased, so the black class brush does not flash up before the
      // image is painted.
      return 1;
    case WM_PAINT:
      PaintImage(Handle(), image1_.Bitmap());
      return 0;
    case WM_DESTROY:
      // Destroyed with its host: the run ends as if the host were gone.
      if (!ending_) Terminate();
      return 0;
  }
  return NativeWindow::HandleMessage(message, wParam, lParam);
}

void PreviewWindowWin32::AttachTo(std::uint32_t host) { SetParent(Handle(), AsWindow(host)); }

std::optional<TRect> PreviewWindowWin32::HostRect(std::uint32_t host) const {
  RECT rect{};
  // Fails for a handle that names no window; nullopt keeps that apart from an empty rectangle.
  if (!GetWindowRect(AsWindow(host), &rect)) return std::nullopt;
  return TRect{rect.left, rect.top, rect.right, rect.bottom};
}

bool PreviewWindowWin32::HostExists(std::uint32_t host) const {
  // The call gives 0 for an invalid handle, while a window on show has at least WS_VISIBLE set.
  return GetWindowLongW(AsWindow(host), GWL_STYLE) != 0;
}

void PreviewWindowWin32::SetBounds(std::int32_t left, std::int32_t top, std::int32_t width,
                                   std::int32_t height) {
  // For a child window left and top count from the parent's client area, so after AttachTo they
  // are relative to the host.
  SetWindowPos(Handle(), nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

void PreviewWindowWin32::HideApplicationWindow() { ShowWindow(applicationWindow_, SW_HIDE); }

std::int32_t PreviewWindowWin32::ImageWidth() const {
  RECT client{};
  GetClientRect(Handle(), &client);
  // A client rectangle starts at 0, 0, so its right edge is the width.
  return client.right;
}

std::int32_t PreviewWindowWin32::ImageHeight() const {
  RECT client{};
  GetClientRect(Handle(), &client);
  return client.bottom;
}

void PreviewWindowWin32::RepaintImage1() { RepaintNow(Handle()); }

void PreviewWindowWin32::DisableTimer1() { KillTimer(Handle(), kTimer1); }

void PreviewWindowWin32::Terminate() {
  // Set before the application is told, so that a WM_DESTROY that follows does not call Terminate
  // again.
  ending_ = true;
  app_.Terminate();
}

}  // namespace chronavia::win32
