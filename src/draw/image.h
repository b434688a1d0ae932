#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

#include "draw/canvas.h"
#include "draw/canvas_surface.h"

namespace chronavia {

// An image component: its bitmap is made at the first drawing, with the image's size at that
// moment, and made anew whenever a drawing finds the image's size changed, so that nothing of
// an older size limits what is drawn; the canvas keeps its pen, brush and font across that.
class TImage {
 public:
  virtual ~TImage() = default;

  // The canvas to draw on; width and height are the image's current size.
  TCanvas& Canvas(std::int32_t width, std::int32_t height);
  // Drops the bitmap and its canvas: the next drawing makes them anew, at the size of then.
  void Discard();
  // The next drawing makes a new bitmap (for a new resolution), the canvas's state kept.
  void Renew();
  // How many bitmaps the image has made: a new one is another, wherever it lies in memory.
  std::uint64_t BitmapsMade() const { return made_; }

 protected:
  TImage() = default;
  // Makes the bitmap and keeps it until DropBitmap.
  virtual CanvasSurface& MakeBitmap(std::int32_t width, std::int32_t height) = 0;
  virtual void DropBitmap() = 0;

 private:
  std::optional<TCanvas> canvas_;
  std::int32_t width_ = 0;  // asked for
  std::int32_t height_ = 0;
  bool renew_ = false;
  std::uint64_t made_ = 0;
};

// The image of the bitmaps that one factory makes, handed out with their own type, so that a
// platform reaches its own bitmap without a cast. Factory::Create(width, height) returns a
// std::unique_ptr to a CanvasSurface.
template <class Factory>
class ImageOf final : public TImage {
 public:
  using BitmapType = typename decltype(std::declval<Factory&>().Create(0, 0))::element_type;

  explicit ImageOf(Factory& factory) : factory_(factory) {}
  ~ImageOf() override { Discard(); }  // the canvas before the bitmap it draws on

  // The bitmap, or null before the first drawing.
  BitmapType* Bitmap() const { return bitmap_.get(); }

  // Bitmaps at that resolution from now on (Factory::SetPixelsPerInch): another one than
  // before makes a new bitmap at the next drawing.
  void UseResolution(std::int32_t pixelsPerInch) {
    if (resolution_ == pixelsPerInch) return;
    resolution_ = pixelsPerInch;
    factory_.SetPixelsPerInch(pixelsPerInch);
    Renew();
  }

 private:
  CanvasSurface& MakeBitmap(std::int32_t width, std::int32_t height) override {
    bitmap_ = factory_.Create(width, height);
    return *bitmap_;
  }
  void DropBitmap() override { bitmap_.reset(); }

  Factory& factory_;
  std::unique_ptr<BitmapType> bitmap_;
  std::optional<std::int32_t> resolution_;
};

}  // namespace chronavia
