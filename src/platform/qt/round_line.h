#pragma once

#include <QImage>
#include <QPoint>
#include <QRegion>
#include <QRgb>

namespace chronavia::qt {

// Draws a line with round ends, antialiased, between the centres of two pixels of an RGB32
// image, limited to the clip (empty: none). Each pixel's value depends on the line alone, so a
// line drawn in parts equals the line drawn whole. Qt's own round-capped stroke takes about ten
// times as long, and its fast flat-capped line moves edge pixels with the clip.
void DrawRoundLine(QImage& image, const QRegion& clip, QPoint from, QPoint to, double width,
                   QRgb color);

}  // namespace chronavia::qt
