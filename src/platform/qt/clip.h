#pragma once

#include <QRect>
#include <QRegion>

namespace chronavia::qt {

// The parts of box inside a bitmap's clip, where an empty clip limits nothing.
inline QRegion WithinClip(const QRegion& clip, QRect box) {
  return clip.isEmpty() ? QRegion(box) : clip.intersected(box);
}

}  // namespace chronavia::qt
