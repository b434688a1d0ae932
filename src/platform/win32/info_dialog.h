#pragma once

#include <windows.h>

#include <array>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>

#include "app/error_text.h"
#include "dialog/info_form.h"
#include "dialog/info_layout.h"
#include "platform/info_dialog_window.h"
#include "platform/win32/form.h"
#include "platform/win32/native_window.h"

namespace chronavia {
class Application;
struct Toption;
}  // namespace chronavia

namespace chronavia::win32 {

// The Info dialog: a fixed dialog with one tab "Info" of labels, two of them links, and the
// default button "OK".
class InfoDialogWin32 final : public NativeWindow, public Form, private InfoDialogWindow {
 public:
  InfoDialogWin32(Application& app, Toption& options);
  ~InfoDialogWin32() override;

  void ShowMainForm() override;
  bool PreTranslate(MSG& message) override;

 private:
  struct Label {
    HWND window = nullptr;
    HFONT font = nullptr;
    int top = 0;  // in the client area
  };

  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  void CreateControls();
  Label& LabelOf(InfoLabel label);
  const Label& LabelOf(InfoLabel label) const;
  const Label* FindLabel(HWND window) const;
  bool IsLink(HWND window) const;
  void DrawLabel(const Label& label, HDC dc, const RECT& rect) const;

  std::string ExecutablePath() const override;
  std::optional<std::string> LastWriteShortDate(const std::string& path) const override;
  std::optional<FileVersionParts> FileVersion(const std::string& path) const override;
  void SetLabelText(InfoLabel label, const std::string& text) override;
  std::int32_t LabelWidth(InfoLabel label) const override;
  void SetLabelLeft(InfoLabel label, std::int32_t left) override;
  std::int32_t PageClientWidth() const override;
  std::int32_t OuterWidth() const override;
  std::int32_t ButtonWidth() const override;
  void SetButtonLeft(std::int32_t left) override;
  void ShowInfoPage() override;
  void OpenUrl(const std::string& url) override;
  void Close() override;

  Application& app_;
  HandlerRunner<Application> call_{app_};  // every handler through CallHandler
  HFONT formFont_ = nullptr;
  HWND pageControl1_ = nullptr;
  RECT page_{};  // the tab's display area, in the client area
  std::array<Label, std::size(kInfoLabels)> labels_{};
  HWND button1_ = nullptr;
  HWND focus_ = nullptr;  // the control to give the focus back to on activation
  TForm2 form_;
};

}  // namespace chronavia::win32
