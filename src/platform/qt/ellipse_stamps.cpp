/*
 * Saves repeated ellipse painting by copying pixels: PlainGround finds the colour that goes into a
 * key, Stamp looks the key up and copies its pixels, and Keep stores a freshly painted box. Rows
 * are handled as 32-bit pixels throughout.
 */
#include "platform/qt/ellipse_stamps.h"

#include <algorithm>
#include <cstring>

#include "platform/qt/clip.h"

namespace chronavia::qt {

std::optional<QRgb> EllipseStamps::PlainGround(const QImage& image, const QRegion& clip,
                                               QRect box) {
  std::optional<QRgb> ground;
  for (const QRect& part : WithinClip(clip, box)) {
    for (int y = part.top(); y <= part.bottom(); ++y) {
      const auto* const row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
      // The first pixel visited sets the colour for all parts; a clip that misses the box visits
      // none and gives nullopt.
      if (!ground) ground = row[part.left()];
      const QRgb colour = *ground;
      if (!std::all_of(row + part.left(), row + part.right() + 1,
                       [colour](QRgb pixel) { return pixel == colour; })) {
        return std::nullopt;
      }
    }
  }
  return ground;
}

bool EllipseStamps::Stamp(QImage& image, const QRegion& clip, const Key& key) const {
  const auto kept =
      std::find_if(kept_.begin(), kept_.end(), [&key](const Kept& k) { return k.Of == key; });
  if (kept == kept_.end()) return false;
  uchar* const pixels = image.bits();
  for (const QRect& part : WithinClip(clip, key.Box)) {
    for (int y = part.top(); y <= part.bottom(); ++y) {
      // The kept image starts at the box's corner: with the box at 10 and a part at 13, copying
      // starts 3 pixels into the row.
      const uchar* const from = kept->Pixels.constScanLine(y - key.Box.top()) +
                                sizeof(QRgb) * (part.left() - key.Box.left());
      std::memcpy(pixels + y * image.bytesPerLine() + sizeof(QRgb) * part.left(), from,
                  sizeof(QRgb) * part.width());
    }
  }
  return true;
}

void EllipseStamps::Keep(const QImage& image, const Key& key) {
  // At 256 entries all are dropped, and those still in use are kept anew once painted again.
  if (kept_.size() >= kMostKept) kept_.clear();
  kept_.push_back({key, image.copy(key.Box)});
}

}  // namespace chronavia::qt
