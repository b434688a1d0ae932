#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "draw/canvas.h"
#include "draw/canvas_surface.h"

namespace chronavia {

// An image component: its bitmap is made at the first drawing, with the image's size at that
// moment, and keeps that size for good; the canvas keeps its pen, brush and font with it.
class TImage {
 public:
  explicit TImage(BitmapFactory& factory) : factory_(factory) {}

  // The canvas to draw on; width and height are the image's current size.
  TCanvas& Canvas(std::int32_t width, std::int32_t height);
  // Drops the bitmap and its canvas: the next drawing makes them anew, at the size of then.
  void Discard();
  // Hands the bitmap over to the caller; the image is then as before its first drawing.
  std::unique_ptr<CanvasSurface> Release();
  // The bitmap, or null before the first drawing.
  CanvasSurface* Bitmap() const { return bitmap_.get(); }

 private:
  BitmapFactory& factory_;
  std::unique_ptr<CanvasSurface> bitmap_;
  std::optional<TCanvas> canvas_;
};

}  // namespace chronavia
