#pragma once

#include <cstdint>
#include <string>

#include "platform/preview_window.h"

namespace chronavia {

class Clock;

// The preview form's behaviour: a borderless child of the host window named on the command
// line, redrawn once a second until the host is gone.
class TForm3 {
 public:
  TForm3(std::string hostHandleText, const Clock& clock, PreviewWindow& window);

  void FormCreate();
  void FormShow();
  void FormActivate();
  void Timer1Timer();

  std::uint32_t ParentWnd() const { return parentWnd_; }
  const TRect& ParentRect() const { return parentRect_; }

  static constexpr int kTimer1Interval = 1000;  // ms
  // The form's size as designed, before it takes its host's.
  static constexpr std::int32_t kDesignWidth = 247;
  static constexpr std::int32_t kDesignHeight = 130;

 private:
  void ReadParentRect();
  void SizeToParent();
  void DrawClock();

  std::string hostHandleText_;
  const Clock& clock_;
  PreviewWindow& window_;
  std::uint32_t parentWnd_ = 0;
  TRect parentRect_;
};

}  // namespace chronavia
