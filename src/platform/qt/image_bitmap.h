#pragma once

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QRegion>
#include <QRgb>
#include <QWindow>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "draw/canvas_surface.h"
#include "draw/image.h"
#include "platform/qt/ellipse_stamps.h"
#include "platform/qt/shaped_texts.h"
#include "platform/qt/shared_pixels.h"

namespace chronavia::qt {

// A bitmap in a QImage, drawn with QPainter: antialiased, round ends on wide lines.
class ImageBitmap final : public CanvasSurface {
 public:
  // The pixels in memory of the bitmap's own, or in the shared memory given; glyphs unhinted
  // where told (see ImageBitmapFactory::SetPixelRatio).
  ImageBitmap(std::int32_t width, std::int32_t height, std::int32_t pixelsPerInch,
              SharedPixels shared = {}, bool unhinted = false);

  const QImage& Image() const { return image_; }
  // The X server's name for the shared memory that holds the pixels, or 0.
  std::uint32_t Segment() const { return shared_.Segment; }
  // The Wayland compositor's buffer over the pixels, or null.
  wl_buffer* Buffer() const { return shared_.Buffer; }

  std::int32_t Width() const override { return image_.width(); }
  std::int32_t Height() const override { return image_.height(); }
  std::int32_t PixelsPerInch() const override { return pixelsPerInch_; }

  void Rectangle(const PenSpec& pen, const FillSpec& fill, std::int32_t x1, std::int32_t y1,
                 std::int32_t x2, std::int32_t y2) override;
  void Ellipse(const PenSpec& pen, const FillSpec& fill, std::int32_t x1, std::int32_t y1,
               std::int32_t x2, std::int32_t y2) override;
  void Line(const PenSpec& pen, std::int32_t x1, std::int32_t y1, std::int32_t x2,
            std::int32_t y2) override;
  void Text(const FontSpec& font, std::optional<TColor> background, std::int32_t x, std::int32_t y,
            const std::string& text) override;
  TextExtent MeasureText(const FontSpec& font, const std::string& text) override;
  void SetClip(const std::vector<TRect>& parts) override;
  PixelView Pixels() const override;

 private:
  // A painter on the image, limited to the clip and to bounds, which hold every pixel the call
  // can change; false when nothing of them is left to draw on.
  bool Start(QPainter& painter, QRect bounds);
  // Sets the pixels of the rectangle inside the clip.
  void FillWithin(QRect rect, QRgb colour);

  const QFontMetrics& MetricsFor(const FontSpec& font);

  SharedPixels shared_;  // outlives image_, which points into it
  QImage image_;
  std::int32_t pixelsPerInch_;
  bool unhinted_;
  // The font of the last call, kept while the canvas keeps it.
  FontSpec fontSpec_;
  QFont font_;
  std::optional<QFontMetrics> metrics_;
  QRegion clip_;  // empty: none
  EllipseStamps stamps_;
  ShapedTexts shapedTexts_;
};

// Makes image bitmaps at the primary screen's logical resolution, or at a given one; with
// share set, in memory shared with Qt's X server or Wayland compositor where it can share
// memory.
class ImageBitmapFactory {
 public:
  ImageBitmapFactory() = default;
  explicit ImageBitmapFactory(std::int32_t pixelsPerInch) : pixelsPerInch_(pixelsPerInch) {}
  struct SharedWithServer {};
  explicit ImageBitmapFactory(SharedWithServer) : share_(true) {}

  std::unique_ptr<ImageBitmap> Create(std::int32_t width, std::int32_t height);
  // The resolution of the bitmaps made from now on.
  void SetPixelsPerInch(std::int32_t pixelsPerInch) { pixelsPerInch_ = pixelsPerInch; }
  // The device pixels per logical pixel of the bitmaps made from now on. Above 1 their glyphs
  // are unhinted, as Qt draws them on a scaled X11 screen: a scaled screen shows the same
  // glyphs on every platform, and as the snapshot draws them.
  void SetPixelRatio(double ratio) { unhinted_ = ratio > 1; }

 private:
  std::optional<std::int32_t> pixelsPerInch_;
  bool unhinted_ = false;
  bool share_ = false;
};

QColor ToQColor(TColor color);

// An image's bitmaps from now on for a screen of that logical resolution at that ratio: fonts
// at the logical resolution times the ratio, in device pixels.
void UseScale(ImageOf<ImageBitmapFactory>& image, ImageBitmapFactory& factory,
              double logicalPixelsPerInch, double ratio);
// The same for a window: its screen's logical resolution, its own device pixel ratio.
void FollowWindow(ImageOf<ImageBitmapFactory>& image, ImageBitmapFactory& factory,
                  const QWindow& window);

}  // namespace chronavia::qt
