#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "app/error_text.h"
#include "draw/image.h"
#include "platform/saver_window.h"
#include "platform/win32/cover_window.h"
#include "platform/win32/dib_bitmap.h"
#include "platform/win32/form.h"
#include "platform/win32/native_window.h"
#include "saver/saver_form.h"

namespace chronavia {
class Application;
}

namespace chronavia::win32 {

// The full-screen window: a black topmost pop-up over the primary monitor, and a black cover
// over every other.
class SaverWindowWin32 final : public NativeWindow, public Form, private SaverWindow {
 public:
  SaverWindowWin32(Application& app, Toption& options, SaverState& state, const ClockTexts& texts);

  void ShowMainForm() override;

 private:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

  std::int32_t ImageWidth() const override;
  std::int32_t ImageHeight() const override;
  std::int32_t WorkAreaHeight() const override;
  double PixelRatio() const override;
  TImage& Image1() override { return image1_; }
  void RepaintImage1(const std::vector<TRect>& changed) override;
  void StartTimer1(std::int32_t milliseconds) override;
  void SetCursorNone() override;
  void ShowCursor() override;
  void Terminate() override;

  // The clock on the primary monitor, a cover on every other; again when the monitors change.
  void PlaceOnMonitors();
  // PlaceOnMonitors where the monitors differ from those last placed on.
  void FollowMonitors();
  // A pointer position on the screen, in the clock window's client coordinates.
  void MouseMoveAt(POINT screenPosition);
  // Fonts at the window's resolution from the next frame on, where it has changed.
  void FollowResolution();

  Application& app_;
  HandlerRunner<Application> call_{app_};  // every handler through CallHandler
  DibBitmapFactory bitmaps_;
  ImageOf<DibBitmapFactory> image1_{bitmaps_};
  TForm1 form_;
  bool cursorNone_ = false;
  std::vector<std::unique_ptr<CoverWindowWin32>> covers_;
  std::vector<MONITORINFO> placed_;
};

}  // namespace chronavia::win32
