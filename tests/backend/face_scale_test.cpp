// The analog face at a scale above 1, drawn on the platform's real bitmap with its real fonts:
// it is the face at scale 1 in a window that much smaller, magnified. Built into each backend's
// test program, which supplies MakeBitmap.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "backend_hooks.h"
#include "clock/clock_texts.h"
#include "default_layout.h"
#include "draw/canvas.h"
#include "fixed_clock.h"
#include "saver/analog_face.h"
#include "saver/digital_face.h"

namespace chronavia {
namespace {

constexpr LocalTime kPinned{2005, 3, 7, 10, 8, 30, 500};

// Where a drawing call put its figure, and how large: a dot's box, a hand's end, a text's cell
// as the bitmap's own font measures it.
struct Placed {
  enum Kind { kBox, kDot, kHand, kText } kind;
  double x, y;  // a dot's point, a hand's end, a box's or a text's middle
  double width, height;
  std::string text;
};

// Passes every call on to the real bitmap and keeps where it went.
class PlacingSurface final : public CanvasSurface {
 public:
  explicit PlacingSurface(CanvasSurface& bitmap) : bitmap_(bitmap) {}

  std::vector<Placed> placed;

  std::int32_t Width() const override { return bitmap_.Width(); }
  std::int32_t Height() const override { return bitmap_.Height(); }
  std::int32_t PixelsPerInch() const override { return bitmap_.PixelsPerInch(); }

  void Rectangle(const PenSpec& pen, const FillSpec& fill, std::int32_t x1, std::int32_t y1,
                 std::int32_t x2, std::int32_t y2) override {
    placed.push_back(
        {Placed::kBox, (x1 + x2) / 2.0, (y1 + y2) / 2.0, double(x2 - x1), double(y2 - y1), {}});
    bitmap_.Rectangle(pen, fill, x1, y1, x2, y2);
  }
  void Ellipse(const PenSpec& pen, const FillSpec& fill, std::int32_t x1, std::int32_t y1,
               std::int32_t x2, std::int32_t y2) override {
    // Its point, as the face places a dot: size div 2 from the box's left and top.
    placed.push_back({Placed::kDot,
                      double(x1 + (x2 - x1) / 2),
                      double(y1 + (y2 - y1) / 2),
                      double(x2 - x1),
                      double(y2 - y1),
                      {}});
    bitmap_.Ellipse(pen, fill, x1, y1, x2, y2);
  }
  void Line(const PenSpec& pen, std::int32_t x1, std::int32_t y1, std::int32_t x2,
            std::int32_t y2) override {
    placed.push_back({Placed::kHand, double(x2), double(y2), double(pen.Width), 0, {}});
    bitmap_.Line(pen, x1, y1, x2, y2);
  }
  void Text(const FontSpec& font, std::optional<TColor> background, std::int32_t x, std::int32_t y,
            const std::string& text) override {
    const TextExtent extent = bitmap_.MeasureText(font, text);
    placed.push_back({Placed::kText, x + extent.Width / 2.0, y + extent.Height / 2.0,
                      double(extent.Width), double(extent.Height), text});
    bitmap_.Text(font, background, x, y, text);
  }
  TextExtent MeasureText(const FontSpec& font, const std::string& text) override {
    return bitmap_.MeasureText(font, text);
  }
  void SetClip(const std::vector<TRect>& parts) override { bitmap_.SetClip(parts); }
  PixelView Pixels() const override { return bitmap_.Pixels(); }

 private:
  CanvasSurface& bitmap_;
};

struct ScaleCase {
  const char* name;
  double scale;
  std::int32_t width, height;  // device pixels
  std::int32_t sizePercent;
  bool clearAtOne = true;  // the face at scale 1 in the smaller window has no text amiss
};

std::ostream& operator<<(std::ostream& out, const ScaleCase& c) { return out << c.name; }

// The face on a real bitmap of that size, at 96 times the scale pixels per inch.
std::vector<Placed> DrawAt(double scale, std::int32_t width, std::int32_t height,
                           std::int32_t sizePercent, bool digital = false) {
  Toption options;
  SetDefaultOptions(options);
  if (digital) UseDigitalFace(options);
  SaverState state = DefaultLayout(width, height);
  state.Scale = scale;
  state.SizePercent = sizePercent;
  FixedClock clock{kPinned};
  ClockTexts texts{clock};
  const std::unique_ptr<CanvasSurface> bitmap =
      MakeBitmap(width, height, static_cast<std::int32_t>(std::lround(96 * scale)));
  PlacingSurface placing(*bitmap);
  TCanvas canvas(placing);
  if (digital) {
    DrawDigitalFrame(canvas, options, state, texts, kPinned);
  } else {
    DrawAnalogFrame(canvas, options, state, texts, kPinned);
  }
  return placing.placed;
}

bool Overlap(const Placed& a, const Placed& b) {
  return std::abs(a.x - b.x) * 2 < a.width + b.width &&
         std::abs(a.y - b.y) * 2 < a.height + b.height;
}

// Whether a text's cell covers a dot of the ring, or leaves the window.
std::vector<std::string> TextsAmiss(const std::vector<Placed>& face, std::int32_t width,
                                    std::int32_t height) {
  std::vector<std::string> amiss;
  for (const Placed& text : face) {
    if (text.kind != Placed::kText) continue;
    if (text.x - text.width / 2 < 0 || text.x + text.width / 2 > width ||
        text.y - text.height / 2 < 0 || text.y + text.height / 2 > height) {
      amiss.push_back(text.text + " leaves the window");
    }
    // The ring's dots: every dot but the centre one, which comes last.
    const bool overRing = std::any_of(face.begin(), face.end() - 1, [&text](const Placed& dot) {
      return dot.kind == Placed::kDot && Overlap(text, dot);
    });
    if (overRing) amiss.push_back(text.text + " over the ring");
  }
  return amiss;
}

class FaceScaleTest : public testing::TestWithParam<ScaleCase> {};

TEST_P(FaceScaleTest, IsTheFaceAtScaleOneMagnified) {
  const ScaleCase& c = GetParam();
  const auto logical = [&c](std::int32_t length) {
    return static_cast<std::int32_t>(std::lround(length / c.scale));
  };
  // The face at scale 1 places each point through roundings of its own, each of up to half a
  // pixel of it, magnified: the point's, and where it lands on a half, the window's size (not
  // a whole one), its centre and its radius (halved odd lengths), and a smaller face's share.
  const std::int32_t width = logical(c.width);
  const std::int32_t height = logical(c.height);
  const int halves = 1 + (width * c.scale != c.width || height * c.scale != c.height) +
                     (width % 2 != 0 || height % 2 != 0) + (std::min(width, height) % 2 != 0) +
                     (c.sizePercent != 100);
  const std::vector<Placed> one = DrawAt(1, width, height, c.sizePercent);
  const std::vector<Placed> scaled = DrawAt(c.scale, c.width, c.height, c.sizePercent);
  ASSERT_EQ(scaled.size(), one.size());
  ASSERT_GT(scaled.size(), 70u);
  for (std::size_t i = 0; i < scaled.size(); ++i) {
    const Placed& a = one[i];
    const Placed& b = scaled[i];
    ASSERT_EQ(b.kind, a.kind) << i;
    const std::string what = "call " + std::to_string(i) + " " + b.text;
    // Where it stands, to the pixel of each face: the roundings of the face at scale 1, and
    // half a device pixel. A text's cell by its middle, a pixel more, since a font's advance
    // grows with its size only to the nearest pixel of each glyph.
    const double pixel = halves * c.scale / 2 + 0.5 + (b.kind == Placed::kText ? 1 : 0);
    EXPECT_NEAR(b.x, a.x * c.scale, pixel) << what;
    EXPECT_NEAR(b.y, a.y * c.scale, pixel) << what;
    if (b.kind == Placed::kDot || b.kind == Placed::kHand) {
      // A dot's size and a hand's pen, magnified to the nearest pixel.
      EXPECT_NEAR(b.width, a.width * c.scale, 0.5) << what;
      EXPECT_NEAR(b.height, a.height * c.scale, 0.5) << what;
    }
    if (b.kind == Placed::kText) {
      EXPECT_NEAR(b.height, a.height * c.scale, 1.5 * c.scale) << what;
    }
  }
  // The magnified face keeps its texts off the ring and inside the window wherever the face at
  // scale 1 does: on a screen always; in a pane whose logical size is small the date line of
  // the face at scale 1 reaches the ring, and so does the magnified one's.
  const std::vector<std::string> atOne = TextsAmiss(one, width, height);
  if (c.clearAtOne) {
    EXPECT_EQ(atOne, std::vector<std::string>{});
  }
  EXPECT_EQ(TextsAmiss(scaled, c.width, c.height), atOne);
}

// The digital face's texts stand where those of the face at scale 1 stand, magnified, and are
// as much larger: its fonts are fitted and drawn at the bitmap's resolution.
TEST(DigitalFaceScaleTest, IsTheFaceAtScaleOneMagnified) {
  for (const double scale : {1.25, 1.5, 2.0}) {
    const std::int32_t width = 2560, height = 1600;
    const auto logical = [scale](std::int32_t length) {
      return static_cast<std::int32_t>(std::lround(length / scale));
    };
    const std::vector<Placed> one = DrawAt(1, logical(width), logical(height), 100, true);
    const std::vector<Placed> scaled = DrawAt(scale, width, height, 100, true);
    ASSERT_EQ(scaled.size(), one.size());
    for (std::size_t i = 0; i < scaled.size(); ++i) {
      if (scaled[i].kind != Placed::kText) continue;
      const std::string what = std::to_string(scale) + " " + scaled[i].text;
      // The weekday and the date in fonts of fixed sizes; the time, last, in the size fitted to
      // the width, in whole points on each side and hinted at 96 pixels per inch: within a
      // few hundredths of it.
      const double share = i + 1 == scaled.size() ? 0.06 : 0.03;
      EXPECT_NEAR(scaled[i].width, one[i].width * scale, share * scaled[i].width) << what;
      EXPECT_NEAR(scaled[i].height, one[i].height * scale, share * scaled[i].height) << what;
      EXPECT_NEAR(scaled[i].x, one[i].x * scale, scale + 1) << what;
      EXPECT_NEAR(scaled[i].y, one[i].y * scale, share * scaled[i].height + scale + 1) << what;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Scales, FaceScaleTest,
                         testing::Values(ScaleCase{"FullScreenAt125", 1.25, 1920, 1080, 100},
                                         ScaleCase{"FullScreenAt150", 1.5, 1920, 1080, 100},
                                         ScaleCase{"FullScreenAt2", 2, 2560, 1600, 100},
                                         ScaleCase{"FullScreenAt2Size30", 2, 2560, 1600, 30},
                                         ScaleCase{"FullScreenAt150Size30", 1.5, 1920, 1080, 30},
                                         ScaleCase{"PaneAt125", 1.25, 696, 390, 100, false},
                                         ScaleCase{"PaneAt150", 1.5, 696, 390, 100, false},
                                         ScaleCase{"PaneAt2", 2, 696, 390, 100, false},
                                         ScaleCase{"PaneAt125Size30", 1.25, 696, 390, 30, false},
                                         ScaleCase{"PaneAt2Size30", 2, 696, 390, 30, false}),
                         [](const testing::TestParamInfo<ScaleCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace chronavia
