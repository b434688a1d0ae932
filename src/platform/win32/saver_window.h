#pragma once

#include "platform/image.h"
#include "platform/saver_window.h"
#include "platform/win32/dib_bitmap.h"
#include "platform/win32/form.h"
#include "platform/win32/native_window.h"
#include "saver/saver_form.h"

namespace chronavia {
class Application;
}

namespace chronavia::win32 {

// The full-screen window: a black topmost pop-up over the primary screen.
class SaverWindowWin32 final : public NativeWindow, public Form, private SaverWindow {
 public:
  SaverWindowWin32(Application& app, Toption& options, SaverState& state, const ClockTexts& texts);

  void ShowMainForm() override;

 private:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

  std::int32_t ImageWidth() const override;
  std::int32_t ImageHeight() const override;
  std::int32_t WorkAreaHeight() const override;
  TImage& Image1() override { return image1_; }
  void RepaintImage1(const std::vector<TRect>& changed) override;
  void StartTimer1(std::int32_t milliseconds) override;
  void SetCursorNone() override;
  void ShowCursor() override;
  void Terminate() override;

  template <class Handler>
  void Call(Handler&& handler);

  Application& app_;
  DibBitmapFactory bitmaps_;
  TImage image1_{bitmaps_};
  TForm1 form_;
  bool cursorNone_ = false;
};

}  // namespace chronavia::win32
