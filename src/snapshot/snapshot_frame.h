#pragma once

#include <cstdint>
#include <vector>

#include "draw/image.h"
#include "platform/clock.h"
#include "platform/saver_window.h"
#include "saver/face_scale.h"
#include "snapshot/snapshot_options.h"

namespace chronavia {

class ClockTexts;

// A screen of the given size, without a task bar, that shows nothing: the saver's frames are
// drawn into its image and go nowhere.
class SnapshotScreen final : public SaverWindow {
 public:
  // ratio: device pixels to a logical pixel, as the picture's resolution / 96.
  SnapshotScreen(TImage& image, std::int32_t width, std::int32_t height, double ratio = 1)
      : image_(image), width_(width), height_(height), ratio_(ratio) {}

  std::int32_t ImageWidth() const override { return width_; }
  std::int32_t ImageHeight() const override { return height_; }
  std::int32_t WorkAreaHeight() const override { return ToLogical(height_, ratio_); }
  double PixelRatio() const override { return ratio_; }
  TImage& Image1() override { return image_; }
  void RepaintImage1(const std::vector<TRect>&) override {}
  void StartTimer1(std::int32_t) override {}
  void SetCursorNone() override {}
  void ShowCursor() override {}
  void Terminate() override {}

 private:
  TImage& image_;
  std::int32_t width_;
  std::int32_t height_;
  double ratio_;
};

// One frame of the chosen face at the given moment, laid out as the saver lays out a screen
// (or the preview a host window) of the chosen size, drawn into a new bitmap of that size made
// for image.
void DrawSnapshot(TImage& image, const SnapshotOptions& options, const ClockTexts& texts,
                  const LocalTime& time);

}  // namespace chronavia
