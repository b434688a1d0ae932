/*
 * Ties a C++ object to one native window. Create passes the object along with the creation call,
 * the shared procedure stores it in the window's user data at WM_NCCREATE, and later messages go
 * from there to the virtual HandleMessage. The link is cut from either side: by the destructor, or
 * at WM_NCDESTROY when the window dies first.
 */
#include "platform/win32/native_window.h"

namespace chronavia::win32 {

NativeWindow::~NativeWindow() {
  if (hwnd_) {
    // Detach first: the destruction messages must not reach a half-destroyed object.
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
    DestroyWindow(hwnd_);
  }
}

void NativeWindow::RegisterWindowClass(const wchar_t* className, HBRUSH background) {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = &NativeWindow::Procedure;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.hbrBackground = background;
  windowClass.lpszClassName = className;
  RegisterClassExW(&windowClass);  // fails harmlessly when already registered
}

// Procedure sets the handle during the call, so HandleMessage can already run, with Handle()
// valid, before Create returns.
void NativeWindow::Create(DWORD exStyle, const wchar_t* className, const wchar_t* caption,
                          DWORD style, const RECT& bounds, HWND parent) {
  CreateWindowExW(exStyle, className, caption, style, bounds.left, bounds.top,
                  bounds.right - bounds.left, bounds.bottom - bounds.top, parent, nullptr,
                  GetModuleHandleW(nullptr), this);
}

LRESULT NativeWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcW(hwnd_, message, wParam, lParam);
}

LRESULT CALLBACK NativeWindow::Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* window =
        static_cast<NativeWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    window->hwnd_ = hwnd;
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(window));
  }
  auto* window = reinterpret_cast<NativeWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  // A message can come before WM_NCCREATE, as WM_GETMINMAXINFO does, or after the object was
  // detached; the default handling takes it.
  if (!window) return DefWindowProcW(hwnd, message, wParam, lParam);
  if (message == WM_NCDESTROY) {
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    // Keeps the destructor from destroying the window a second time.
    window->hwnd_ = nullptr;
    return DefWindowProcW(hwnd, message, wParam, lParam);
  }
  return window->HandleMessage(message, wParam, lParam);
}

}  // namespace chronavia::win32
