/*
 * Brings changed parts of a device-pixel image to the screen through a backing store that counts
 * in logical pixels. Parts are rounded outwards to logical pixels, cut to the window, painted and
 * then flushed as one region.
 */
#include "platform/qt/backing_store_parts.h"

#include <QPainter>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QRegion>
#include <QtMath>

namespace chronavia::qt {

void FlushParts(QBackingStore& store, const QWindow& window, const QImage* image,
                const std::vector<TRect>& parts) {
  const qreal ratio = window.devicePixelRatio();
  const QRect whole(QPoint(), window.size());
  QRegion region;  // logical pixels, as the backing store counts
  for (const TRect& part : parts) {
    // At a ratio of 1.5, device columns 1 to 4 become 0.67 to 2.67 and are widened to 0 to 3, so
    // no changed pixel is missed.
    region += QRectF(part.Left / ratio, part.Top / ratio, (part.Right - part.Left) / ratio,
                     (part.Bottom - part.Top) / ratio)
                  .toAlignedRect();
  }
  if (store.size() != window.size()) {
    store.resize(window.size());
    // A resized store cannot be relied on to hold the old picture, so everything is painted.
    region = whole;
  }
  region &= whole;
  if (region.isEmpty()) return;

  store.beginPaint(region);
  {
    // The inner block ends the painter before endPaint.
    QPainter painter(store.paintDevice());
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    QRegion uncovered = region;
    if (image) {
      // Rounded down, so a logical pixel that the image covers only partly is blackened first.
      uncovered -= QRect(0, 0, qFloor(image->width() / ratio), qFloor(image->height() / ratio));
    }
    for (const QRect& part : uncovered) painter.fillRect(part, Qt::black);
    if (image) {
      QImage pixels = *image;  // shares the pixels, with a ratio of its own
      pixels.setDevicePixelRatio(ratio);
      for (const QRect& part : region) {
        const QRect device(
            QPoint(qFloor(part.left() * ratio), qFloor(part.top() * ratio)),
            QPoint(qCeil((part.right() + 1) * ratio) - 1, qCeil((part.bottom() + 1) * ratio) - 1));
        painter.drawImage(QPointF(device.topLeft()) / ratio, pixels, device & pixels.rect());
      }
    }
  }
  store.endPaint();
  store.flush(region);
}

}  // namespace chronavia::qt
