#pragma once

#include <cstdint>
#include <vector>

#include "draw/rect.h"

namespace chronavia {

class TImage;

// What the full-screen form needs of its native window.
class SaverWindow {
 public:
  virtual ~SaverWindow() = default;

  // Size of Image1, which fills the client area.
  virtual std::int32_t ImageWidth() const = 0;
  virtual std::int32_t ImageHeight() const = 0;
  // Height of the primary screen without the task bar, in logical pixels.
  virtual std::int32_t WorkAreaHeight() const = 0;
  // Device pixels to a logical pixel of the window (1 at 96 pixels per inch, 2 at 192). Image1's
  // bitmap draws fonts at the screen's logical resolution times this.
  virtual double PixelRatio() const = 0;

  // Image1, which fills the client area, and the repaint that puts the parts of its bitmap
  // that changed since the last repaint on the screen before it returns.
  virtual TImage& Image1() = 0;
  virtual void RepaintImage1(const std::vector<TRect>& changed) = 0;

  // (Re)starts Timer1 to tick once, that many milliseconds from now.
  virtual void StartTimer1(std::int32_t milliseconds) = 0;

  virtual void SetCursorNone() = 0;
  virtual void ShowCursor() = 0;
  virtual void Terminate() = 0;
};

}  // namespace chronavia
