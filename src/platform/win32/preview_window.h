#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>

#include "app/error_text.h"
#include "draw/image.h"
#include "platform/preview_window.h"
#include "platform/win32/dib_bitmap.h"
#include "platform/win32/form.h"
#include "platform/win32/native_window.h"
#include "preview/preview_form.h"

namespace chronavia {
class Application;
class Clock;
}  // namespace chronavia

namespace chronavia::win32 {

// The preview: a borderless child window that moves into the host window named on the command
// line. It starts as a child of the hidden application window.
class PreviewWindowWin32 final : public NativeWindow, public Form, private PreviewWindow {
 public:
  PreviewWindowWin32(Application& app, HWND applicationWindow, const std::string& hostHandleText,
                     const Clock& clock);

  void ShowMainForm() override;

 private:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

  void AttachTo(std::uint32_t host) override;
  std::optional<TRect> HostRect(std::uint32_t host) const override;
  bool HostExists(std::uint32_t host) const override;
  void SetBounds(std::int32_t left, std::int32_t top, std::int32_t width,
                 std::int32_t height) override;
  void HideApplicationWindow() override;
  TImage& Image1() override { return image1_; }
  std::int32_t ImageWidth() const override;
  std::int32_t ImageHeight() const override;
  void RepaintImage1() override;
  void DisableTimer1() override;
  void Terminate() override;

  Application& app_;
  HandlerRunner<Application> call_{app_};  // every handler through CallHandler
  HWND applicationWindow_;
  DibBitmapFactory bitmaps_;
  ImageOf<DibBitmapFactory> image1_{bitmaps_};
  TForm3 form_;
  bool ending_ = false;
};

}  // namespace chronavia::win32
