#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QImage>

#include <optional>

#include "platform/canvas_surface.h"

namespace chronavia::qt {

// A bitmap in a QImage, drawn with QPainter: antialiased, round ends on wide lines.
class ImageBitmap final : public CanvasSurface {
 public:
  ImageBitmap(std::int32_t width, std::int32_t height, std::int32_t pixelsPerInch);

  const QImage& Image() const { return image_; }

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

 private:
  const QFontMetrics& MetricsFor(const FontSpec& font);

  QImage image_;
  std::int32_t pixelsPerInch_;
  // The font of the last call, kept while the canvas keeps it.
  FontSpec fontSpec_;
  QFont font_;
  std::optional<QFontMetrics> metrics_;
};

// Makes image bitmaps at the primary screen's logical resolution, or at a given one.
class ImageBitmapFactory final : public BitmapFactory {
 public:
  ImageBitmapFactory() = default;
  explicit ImageBitmapFactory(std::int32_t pixelsPerInch) : pixelsPerInch_(pixelsPerInch) {}

  std::unique_ptr<CanvasSurface> CreateBitmap(std::int32_t width, std::int32_t height) override;

 private:
  std::optional<std::int32_t> pixelsPerInch_;
};

QColor ToQColor(TColor color);

}  // namespace chronavia::qt
