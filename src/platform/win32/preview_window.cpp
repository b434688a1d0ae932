#include "platform/win32/preview_window.h"

#include "platform/application.h"

namespace chronavia::win32 {

PreviewWindow::PreviewWindow(Application& app, const std::string&) : app_(app) {
  RegisterWindowClass(L"TForm3", static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  const RECT bounds{CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT + 247, CW_USEDEFAULT + 130};
  Create(0, L"TForm3", L"Chronavia Free", WS_OVERLAPPEDWINDOW, bounds, nullptr);
}

void PreviewWindow::ShowMainForm() { ShowWindow(Handle(), SW_SHOW); }

LRESULT PreviewWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DESTROY) {
    app_.Terminate();
    return 0;
  }
  return NativeWindow::HandleMessage(message, wParam, lParam);
}

}  // namespace chronavia::win32
