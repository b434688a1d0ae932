/*
 * Runs the program as one window, one form and one message loop. The constructor makes the window
 * that carries the title and ties the single-instance guard to it; a Create...Form call then picks
 * the main form, and Run shows it and feeds it messages until Terminate posts the quit message.
 * form_ must be set before Run, which uses it unchecked.
 */
#include "platform/win32/application.h"

#include <string>
#include <utility>

#include "app/default_title.h"
#include "app/error_text.h"
#include "platform/win32/file_info.h"
#include "platform/win32/info_dialog.h"
#include "platform/win32/locale.h"
#include "platform/win32/preview_window.h"
#include "platform/win32/saver_window.h"
#include "platform/win32/text.h"

namespace chronavia::win32 {

Win32Application::Win32Application() : title_(DefaultTitle(ModuleFilePath())) {
  RegisterWindowClass(L"TApplication", nullptr);
  const RECT nowhere{0, 0, 0, 0};
  Create(0, L"TApplication", Wide(title_).c_str(),
         WS_POPUP | WS_CAPTION | WS_CLIPSIBLINGS | WS_SYSMENU | WS_MINIMIZEBOX, nowhere, nullptr);
  // Replaces the guard built with a null window: Handle() has a window to give only after Create.
  instance_ = WindowsSingleInstance(Handle());
}

Win32Application::~Win32Application() = default;

void Win32Application::SetTitle(const std::string& title) {
  title_ = title;
  SetWindowTextW(Handle(), Wide(title).c_str());
}

void Win32Application::ShowError(const std::string& text) {
  MessageBoxW(GetActiveWindow(), Wide(text).c_str(), Wide(title_).c_str(), MB_ICONERROR | MB_OK);
}

// The flag keeps Run from showing the form when termination comes first; the quit message ends the
// loop.
void Win32Application::Terminate() {
  terminated_ = true;
  PostQuitMessage(0);
}

const Clock& Win32Application::LocalClock() const { return clock_; }

LocaleData Win32Application::ReadLocale() const { return win32::ReadLocale(); }

void Win32Application::WatchSettings(std::function<void()> changed) {
  settingsChanged_ = std::move(changed);
}

LRESULT Win32Application::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  // Top-level windows hear of setting changes; the hidden application window is one.
  if (message == WM_SETTINGCHANGE && settingsChanged_) CallHandler(*this, settingsChanged_);
  return NativeWindow::HandleMessage(message, wParam, lParam);
}

// A new form is built before the assignment destroys the one held so far.
void Win32Application::CreateConfigurationForm(Toption& options) {
  form_ = std::make_unique<InfoDialogWin32>(*this, options);
}

void Win32Application::CreatePreviewForm(const std::string& hostHandleText) {
  form_ = std::make_unique<PreviewWindowWin32>(*this, Handle(), hostHandleText, clock_);
}

void Win32Application::CreateSaverForm(Toption& options, SaverState& state,
                                       const ClockTexts& texts) {
  form_ = std::make_unique<SaverWindowWin32>(*this, options, state, texts);
}

void Win32Application::Run() {
  if (!terminated_) form_->ShowMainForm();
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    // A message the form has taken is already handled; dispatching it too would handle it twice.
    if (form_->PreTranslate(message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

void Win32Application::DestroyForm() { form_.reset(); }

}  // namespace chronavia::win32
