#include "platform/qt/round_line.h"

#include <QRect>

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/qt/clip.h"

namespace chronavia::qt {

namespace {

// A pixel's share of the line: its distance from the centre line against the half width,
// with a pixel-wide ramp at the edge.
class Capsule {
 public:
  Capsule(QPoint from, QPoint to, double width)
      : x1_(from.x()),
        y1_(from.y()),
        dx_(to.x() - from.x()),
        dy_(to.y() - from.y()),
        inverseLengthSquared_(from == to ? 0 : 1 / (dx_ * dx_ + dy_ * dy_)),
        outer_(width / 2 + 0.5),
        innerSquared_(width >= 1 ? (outer_ - 1) * (outer_ - 1) : -1),
        band_(dy_ == 0 ? 0 : outer_ * std::sqrt(dx_ * dx_ + dy_ * dy_) / std::abs(dy_)) {}

  double Reach() const { return outer_; }

  int Coverage(int x, int y) const {
    const double px = x - x1_;
    const double py = y - y1_;
    const double t = std::clamp((px * dx_ + py * dy_) * inverseLengthSquared_, 0.0, 1.0);
    const double ex = px - t * dx_;
    const double ey = py - t * dy_;
    const double distanceSquared = ex * ex + ey * ey;
    if (distanceSquared <= innerSquared_) return 255;
    if (distanceSquared >= outer_ * outer_) return 0;
    return static_cast<int>(255 * std::min(outer_ - std::sqrt(distanceSquared), 1.0) + 0.5);
  }

  // The columns of row y that the line can reach: those within reach of the part of the
  // centre line near the row, and within the band around the whole centre line.
  std::pair<int, int> Columns(int y) const {
    if (dy_ == 0) {
      return {static_cast<int>(std::floor(std::min(x1_, x1_ + dx_) - outer_)),
              static_cast<int>(std::ceil(std::max(x1_, x1_ + dx_) + outer_))};
    }
    const double from = std::clamp((y - outer_ - y1_) / dy_, 0.0, 1.0);
    const double to = std::clamp((y + outer_ - y1_) / dy_, 0.0, 1.0);
    const double xa = x1_ + from * dx_;
    const double xb = x1_ + to * dx_;
    const double centre = x1_ + (y - y1_) * dx_ / dy_;
    return {static_cast<int>(std::floor(std::max(std::min(xa, xb) - outer_, centre - band_))),
            static_cast<int>(std::ceil(std::min(std::max(xa, xb) + outer_, centre + band_)))};
  }

 private:
  double x1_, y1_, dx_, dy_, inverseLengthSquared_, outer_, innerSquared_;
  double band_;  // along a row, how far the reach extends either side of the centre line
};

QRgb Blend(QRgb under, QRgb over, int coverage) {
  const auto mix = [coverage](int a, int b) {
    return (a * (255 - coverage) + b * coverage + 127) / 255;
  };
  return qRgb(mix(qRed(under), qRed(over)), mix(qGreen(under), qGreen(over)),
              mix(qBlue(under), qBlue(over)));
}

}  // namespace

void DrawRoundLine(QImage& image, const QRegion& clip, QPoint from, QPoint to, double width,
                   QRgb color) {
  const Capsule line(from, to, width);
  const int reach = static_cast<int>(std::ceil(line.Reach()));
  const QRect bounds =
      QRect(QPoint(std::min(from.x(), to.x()) - reach, std::min(from.y(), to.y()) - reach),
            QPoint(std::max(from.x(), to.x()) + reach, std::max(from.y(), to.y()) + reach)) &
      image.rect();
  const QRegion parts = WithinClip(clip, bounds);
  if (parts.isEmpty()) return;
  auto* const pixels = reinterpret_cast<QRgb*>(image.bits());
  const qsizetype stride = image.bytesPerLine() / 4;
  for (const QRect& part : parts) {
    for (int y = part.top(); y <= part.bottom(); ++y) {
      const auto [left, right] = line.Columns(y);
      QRgb* const row = pixels + y * stride;
      // The fully covered pixels of a row are one run, since the line is convex: only the
      // edges on either side of it need their share worked out.
      int first = std::max(left, part.left());
      int last = std::min(right, part.right());
      for (; first <= last; ++first) {
        const int coverage = line.Coverage(first, y);
        if (coverage == 255) break;
        if (coverage > 0) row[first] = Blend(row[first], color, coverage);
      }
      for (; last > first; --last) {
        const int coverage = line.Coverage(last, y);
        if (coverage == 255) break;
        if (coverage > 0) row[last] = Blend(row[last], color, coverage);
      }
      if (first <= last) std::fill(row + first, row + last + 1, color);
    }
  }
}

}  // namespace chronavia::qt
