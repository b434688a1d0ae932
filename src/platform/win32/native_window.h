#pragma once

#include <windows.h>

namespace chronavia::win32 {

// Owns one native window and routes its messages to HandleMessage.
class NativeWindow {
 public:
  NativeWindow() = default;
  virtual ~NativeWindow();
  NativeWindow(const NativeWindow&) = delete;
  NativeWindow& operator=(const NativeWindow&) = delete;

  HWND Handle() const { return hwnd_; }

 protected:
  // Registers the class once per process; every window of a class shares the procedure.
  static void RegisterWindowClass(const wchar_t* className, HBRUSH background);
  void Create(DWORD exStyle, const wchar_t* className, const wchar_t* caption, DWORD style,
              const RECT& bounds, HWND parent);

  virtual LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

 private:
  static LRESULT CALLBACK Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

  HWND hwnd_ = nullptr;
};

}  // namespace chronavia::win32
