#pragma once

#include <QImage>
#include <QRect>
#include <QRegion>
#include <QRgb>

#include <cstddef>
#include <optional>
#include <vector>

#include "draw/canvas_surface.h"

namespace chronavia::qt {

// The pixels that the painter made of an ellipse at one place on plain ground, kept and copied
// back when the same ellipse is drawn there on the same ground again. A face's dots stand at the
// same places frame after frame, and the painter's antialiased path fill costs many times the
// copy. Only the painter's own result is kept: it is not quite the same at another place.
class EllipseStamps {
 public:
  struct Key {
    PenSpec Pen;
    FillSpec Fill;
    QRect Box;  // every pixel the ellipse can change, within the image
    QRgb Ground;

    bool operator==(const Key&) const = default;
  };

  // The one colour of the box's pixels inside the clip (empty: none), if they have one.
  static std::optional<QRgb> PlainGround(const QImage& image, const QRegion& clip, QRect box);

  // Copies a kept ellipse into the clip's part of its box; false when none is kept.
  bool Stamp(QImage& image, const QRegion& clip, const Key& key) const;
  // Keeps the box as the painter left it.
  void Keep(const QImage& image, const Key& key);

 private:
  struct Kept {
    Key Of;
    QImage Pixels;
  };
  // A face has a few dozen; a face that moves leaves the old places behind.
  static constexpr std::size_t kMostKept = 256;
  std::vector<Kept> kept_;
};

}  // namespace chronavia::qt
