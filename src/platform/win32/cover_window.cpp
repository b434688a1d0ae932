/*
 * Blacks out one monitor and hands input on without becoming the active window. The black class
 * brush does the painting; the message handler turns key presses and pointer moves into calls of
 * the two handlers.
 */
#include "platform/win32/cover_window.h"

#include <windowsx.h>

#include <utility>

namespace chronavia::win32 {

CoverWindowWin32::CoverWindowWin32(const RECT& monitor, Handlers handlers)
    : handlers_(std::move(handlers)) {
  RegisterWindowClass(L"TCoverForm", static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  // No caption: the clock's window alone carries the program's title.
  Create(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, L"TCoverForm", L"", WS_POPUP, monitor,
         nullptr);
  ShowWindow(Handle(), SW_SHOWNOACTIVATE);
}

LRESULT CoverWindowWin32::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      handlers_.keyDown();
      return 0;
    case WM_MOUSEMOVE: {
      POINT position{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      // Messages carry client coordinates; screen ones mean the same on every monitor.
      ClientToScreen(Handle(), &position);
      handlers_.mouseMove(position);
      return 0;
    }
    case WM_MOUSEACTIVATE:
      // A click must not activate the cover and take the focus away.
      return MA_NOACTIVATE;
    case WM_SETCURSOR:
      if (LOWORD(lParam) == HTCLIENT) {
        SetCursor(nullptr);
        return TRUE;
      }
      break;
  }
  return NativeWindow::HandleMessage(message, wParam, lParam);
}

}  // namespace chronavia::win32
