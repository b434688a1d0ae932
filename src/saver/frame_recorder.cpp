#include "saver/frame_recorder.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace chronavia {

namespace {

// Antialiasing reaches a pixel beyond a figure's outline.
constexpr std::int32_t kSmear = 2;
// A line is marked as boxes around points at most this far apart on either axis, so that a
// slanted line marks the tiles it crosses rather than its whole bounding box.
constexpr std::int32_t kLineStep = 8;
constexpr std::size_t kMeasuresKept = 64;

TRect Grown(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, std::int32_t by) {
  return {std::min(x1, x2) - by, std::min(y1, y2) - by, std::max(x1, x2) + by,
          std::max(y1, y2) + by};
}

std::int32_t OutlineReach(const PenSpec& pen) {
  return (pen.Visible ? std::max(pen.Width, 1) / 2 + 1 : 0) + kSmear;
}

}  // namespace

bool FrameRecorder::Call::operator==(const Call& other) const {
  return Kind == other.Kind && X1 == other.X1 && Y1 == other.Y1 && X2 == other.X2 &&
         Y2 == other.Y2 && Pen == other.Pen && Fill == other.Fill && Font == other.Font &&
         Background == other.Background && Text == other.Text;
}

void FrameRecorder::Begin(CanvasSurface& bitmap) {
  bitmap_ = &bitmap;
  current_.clear();
  // Another bitmap may measure otherwise; the few texts of a face fit many times over.
  if (&bitmap != lastBitmap_ || measures_.size() > kMeasuresKept) measures_.clear();
}

TextExtent FrameRecorder::MeasureText(const FontSpec& font, const std::string& text) {
  for (const Measure& measure : measures_) {
    if (measure.Text == text && measure.Font == font) return measure.Extent;
  }
  const TextExtent extent = bitmap_->MeasureText(font, text);
  measures_.push_back({font, text, extent});
  return extent;
}

void FrameRecorder::Figure(Call::Type kind, const PenSpec& pen, const FillSpec& fill,
                           std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
  current_.push_back({.Kind = kind,
                      .X1 = x1,
                      .Y1 = y1,
                      .X2 = x2,
                      .Y2 = y2,
                      .Pen = pen,
                      .Fill = fill,
                      .Reach = Grown(x1, y1, x2, y2, OutlineReach(pen))});
}

void FrameRecorder::Rectangle(const PenSpec& pen, const FillSpec& fill, std::int32_t x1,
                              std::int32_t y1, std::int32_t x2, std::int32_t y2) {
  Figure(Call::kRectangle, pen, fill, x1, y1, x2, y2);
}

void FrameRecorder::Ellipse(const PenSpec& pen, const FillSpec& fill, std::int32_t x1,
                            std::int32_t y1, std::int32_t x2, std::int32_t y2) {
  Figure(Call::kEllipse, pen, fill, x1, y1, x2, y2);
}

void FrameRecorder::Line(const PenSpec& pen, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                         std::int32_t y2) {
  Figure(Call::kLine, pen, {}, x1, y1, x2, y2);
}

void FrameRecorder::Text(const FontSpec& font, std::optional<TColor> background, std::int32_t x,
                         std::int32_t y, const std::string& text) {
  // The cell, and room around it for glyphs that reach beyond their advance.
  const TextExtent extent = MeasureText(font, text);
  const std::int32_t overhang = std::abs(extent.Height) / 2 + kSmear;
  current_.push_back({.Kind = Call::kText,
                      .X1 = x,
                      .Y1 = y,
                      .Font = font,
                      .Background = background,
                      .Text = text,
                      .Reach = Grown(x, y, x + extent.Width, y + extent.Height, overhang)});
}

void FrameRecorder::Mark(const Call& call) {
  if (call.Kind != Call::kLine) {
    changed_.Mark(call.Reach);
    return;
  }
  // Boxes around points along the line, neighbours at most a step apart on each axis: every
  // point of the stroke lies within half a step of the nearer one on both axes, and within a
  // pixel more of where the division puts it.
  const std::int32_t reach = OutlineReach(call.Pen) + kLineStep / 2 + 1;
  const std::int64_t dx = std::int64_t{call.X2} - call.X1;
  const std::int64_t dy = std::int64_t{call.Y2} - call.Y1;
  const std::int64_t steps = std::max(std::llabs(dx), std::llabs(dy)) / kLineStep + 1;
  for (std::int64_t i = 0; i <= steps; ++i) {
    const auto x = static_cast<std::int32_t>(call.X1 + dx * i / steps);
    const auto y = static_cast<std::int32_t>(call.Y1 + dy * i / steps);
    changed_.Mark({x - reach, y - reach, x + reach + 1, y + reach + 1});
  }
}

std::vector<TRect> FrameRecorder::Finish() {
  CanvasSurface& bitmap = *bitmap_;
  changed_.Reset(bitmap.Width(), bitmap.Height());
  const bool sameBitmap =
      &bitmap == lastBitmap_ && bitmap.Width() == lastWidth_ && bitmap.Height() == lastHeight_;
  const bool whole = !sameBitmap || last_.size() != current_.size();
  if (whole) {
    changed_.MarkAll();
  } else {
    for (std::size_t i = 0; i < current_.size(); ++i) {
      current_[i].Differs = !(current_[i] == last_[i]);
      if (!current_[i].Differs) continue;
      Mark(last_[i]);
      Mark(current_[i]);
    }
  }

  std::vector<TRect> parts = changed_.Rects();
  if (whole) {
    for (const Call& call : current_) Draw(call);
  } else if (!parts.empty()) {
    // A call that differs lies inside the marked tiles whole and needs no clip, which is
    // dear for antialiased lines; one that is as before is drawn only inside them.
    bool clipped = false;
    for (const Call& call : current_) {
      if (!call.Differs && !changed_.Touches(call.Reach)) continue;
      if (clipped == call.Differs) {
        bitmap.SetClip(call.Differs ? std::vector<TRect>{} : parts);
        clipped = !call.Differs;
      }
      Draw(call);
    }
    if (clipped) bitmap.SetClip({});
  }

  lastBitmap_ = &bitmap;
  lastWidth_ = bitmap.Width();
  lastHeight_ = bitmap.Height();
  last_.swap(current_);
  current_.clear();
  return parts;
}

void FrameRecorder::Draw(const Call& call) {
  switch (call.Kind) {
    case Call::kRectangle:
      bitmap_->Rectangle(call.Pen, call.Fill, call.X1, call.Y1, call.X2, call.Y2);
      return;
    case Call::kEllipse:
      bitmap_->Ellipse(call.Pen, call.Fill, call.X1, call.Y1, call.X2, call.Y2);
      return;
    case Call::kLine:
      bitmap_->Line(call.Pen, call.X1, call.Y1, call.X2, call.Y2);
      return;
    case Call::kText:
      bitmap_->Text(call.Font, call.Background, call.X1, call.Y1, call.Text);
      return;
  }
}

}  // namespace chronavia
