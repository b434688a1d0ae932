/*
 * Finds a text by font spec and string or, on a miss, lays it out as one line, measures it and
 * appends its glyph runs to the list.
 */
#include "platform/qt/shaped_texts.h"

#include <QString>
#include <QTextLayout>
#include <QTextLine>

#include <algorithm>

namespace chronavia::qt {

// The reference points into the vector: it holds only until the next call, which may erase or move
// entries.
const ShapedTexts::Shaped& ShapedTexts::Of(const FontSpec& spec, const QFont& font,
                                           const QFontMetrics& metrics, const std::string& text,
                                           QPaintDevice* device) {
  // Font, metrics and device are not compared, so they must follow from spec.
  const auto kept = std::find_if(kept_.begin(), kept_.end(),
                                 [&](const Kept& k) { return k.Text == text && k.Spec == spec; });
  if (kept != kept_.end()) return kept->Runs;

  if (kept_.size() >= kMostKept) kept_.erase(kept_.begin());
  const QString qtext = QString::fromStdString(text);
  QTextLayout layout(qtext, font, device);
  layout.beginLayout();
  const QTextLine line = layout.createLine();
  layout.endLayout();
  kept_.push_back(
      {spec,
       text,
       {layout.glyphRuns(), line.isValid() ? line.ascent() : 0, metrics.horizontalAdvance(qtext)}});
  return kept_.back().Runs;
}

}  // namespace chronavia::qt
