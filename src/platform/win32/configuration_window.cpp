/*
 * Shows a fixed-size dialog with one OK button and ends the program when it goes away. The
 * constructor creates the window hidden, ShowMainForm centres and shows it, and OK and the close
 * box both lead through DestroyWindow to WM_DESTROY, which calls Terminate.
 */
#include "platform/win32/configuration_window.h"

#include "platform/application.h"

namespace chronavia::win32 {

namespace {

constexpr int kClientWidth = 470;
constexpr int kClientHeight = 356;
constexpr DWORD kStyle = WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
constexpr DWORD kExStyle = WS_EX_DLGMODALFRAME;

}  // namespace

ConfigurationWindow::ConfigurationWindow(Application& app, Toption&) : app_(app) {
  // A system colour used as a class brush must be passed as its index plus one.
  RegisterWindowClass(L"TForm2", reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
  RECT bounds{0, 0, kClientWidth, kClientHeight};
  // Grows the client size by frame and caption: with 3-pixel sides, 0..470 becomes -3..473, which
  // OffsetRect then moves to 0..476.
  AdjustWindowRectEx(&bounds, kStyle, FALSE, kExStyle);
  OffsetRect(&bounds, -bounds.left, -bounds.top);
  Create(kExStyle, L"TForm2", L"Einstellungen f\u00fcr Horalux", kStyle, bounds, nullptr);

  const int outerWidth = bounds.right;
  button1_ = CreateWindowExW(
      0, L"BUTTON", L"OK", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON,
      outerWidth / 2 - 75 / 2, 320, 75, 25, Handle(),
      reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDOK)), GetModuleHandleW(nullptr), nullptr);
  SendMessageW(button1_, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)),
               TRUE);
}

void ConfigurationWindow::ShowMainForm() {
  RECT bounds{};
  GetWindowRect(Handle(), &bounds);
  RECT desktop{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &desktop, 0);
  const int width = bounds.right - bounds.left;
  const int height = bounds.bottom - bounds.top;
  // The work area can start away from 0 beside a task bar, hence the added left and top: 476 wide
  // in 0..1920 lands at 722.
  SetWindowPos(Handle(), nullptr, desktop.left + (desktop.right - desktop.left - width) / 2,
               desktop.top + (desktop.bottom - desktop.top - height) / 2, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER);
  ShowWindow(Handle(), SW_SHOW);
  SetForegroundWindow(Handle());
  SetFocus(button1_);
}

bool ConfigurationWindow::PreTranslate(MSG& message) {
  // Enter presses the default button.
  return IsDialogMessageW(Handle(), &message) != FALSE;
}

LRESULT ConfigurationWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      // IDCANCEL (Escape) is ignored: only "OK" and the close box close the dialog.
      if (LOWORD(wParam) == IDOK) DestroyWindow(Handle());
      return 0;
    case WM_CLOSE:
      DestroyWindow(Handle());
      return 0;
    case WM_DESTROY:
      // Both ways of closing end here, so the message loop does not outlive the dialog.
      app_.Terminate();
      return 0;
  }
  return NativeWindow::HandleMessage(message, wParam, lParam);
}

}  // namespace chronavia::win32
