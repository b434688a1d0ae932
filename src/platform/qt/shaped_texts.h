#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QList>
#include <QPaintDevice>

#include <cstddef>
#include <string>
#include <vector>

#include "draw/canvas_surface.h"

namespace chronavia::qt {

// Texts shaped once and kept as glyph runs: a face draws the same few texts frame after frame,
// and shaping each again costs more than drawing its glyphs. The runs give the same pixels as
// QPainter::drawText.
class ShapedTexts {
 public:
  struct Shaped {
    QList<QGlyphRun> Runs;
    qreal Ascent = 0;  // of the line the runs lie on
    int Advance = 0;   // as the font's metrics measure the text
  };

  // The text in that font (made from spec, measured by metrics) on that device, shaped now or
  // before.
  const Shaped& Of(const FontSpec& spec, const QFont& font, const QFontMetrics& metrics,
                   const std::string& text, QPaintDevice* device);

 private:
  struct Kept {
    FontSpec Spec;
    std::string Text;
    Shaped Runs;
  };
  // The digital face shows a new time every second: the oldest texts make room.
  static constexpr std::size_t kMostKept = 64;
  std::vector<Kept> kept_;
};

}  // namespace chronavia::qt
