/*
 * Answers size queries from plain fields a test can change between calls, and turns each request
 * to the window into a count, flag or list entry to check afterwards.
 */
#pragma once

#include <cstdint>
#include <vector>

#include "draw/image.h"
#include "platform/saver_window.h"
#include "recording_surface.h"

namespace chronavia {

// A full-screen window whose size a test sets, drawing on recording surfaces.
class FakeSaverWindow final : public SaverWindow {
 public:
  std::int32_t width = 1920;
  std::int32_t height = 1080;
  std::int32_t workAreaHeight = 1040;
  double pixelRatio = 1;
  bool cursorHidden = false;
  int cursorShown = 0;
  int terminations = 0;
  int repaints = 0;
  std::vector<TRect> lastChanged;
  std::vector<std::int32_t> timerStarts;
  RecordingBitmaps bitmaps;
  // Must stay below bitmaps: members are constructed in declaration order, and this one is built
  // from it.
  ImageOf<RecordingBitmaps> image{bitmaps};

  std::int32_t ImageWidth() const override { return width; }
  std::int32_t ImageHeight() const override { return height; }
  std::int32_t WorkAreaHeight() const override { return workAreaHeight; }
  double PixelRatio() const override { return pixelRatio; }
  TImage& Image1() override { return image; }
  void RepaintImage1(const std::vector<TRect>& changed) override {
    ++repaints;
    // Replaces the previous list, so only the latest repaint's parts remain.
    lastChanged = changed;
  }
  // No timer runs; each start adds its interval, so two starts leave two entries.
  void StartTimer1(std::int32_t milliseconds) override { timerStarts.push_back(milliseconds); }
  void SetCursorNone() override { cursorHidden = true; }
  // Leaves cursorHidden as it is.
  void ShowCursor() override { ++cursorShown; }
  void Terminate() override { ++terminations; }
};

}  // namespace chronavia
