// The Qt bitmap keeps dots and shaped texts to draw them again cheaply; what it draws must stay
// what QPainter draws for the same call, wherever it stands, on whatever ground, with any clip.
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRegion>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/qt/image_bitmap.h"

namespace chronavia::qt {
namespace {

constexpr int kWidth = 160;
constexpr int kHeight = 120;
constexpr TColor kGrey = 0x808080;
constexpr TColor kBlue = 0xC04010;  // BGR, as TColor holds it

QRegion ToRegion(const std::vector<TRect>& parts) {
  QRegion region;
  for (const TRect& part : parts) {
    region += QRect(part.Left, part.Top, part.Right - part.Left, part.Bottom - part.Top);
  }
  return region;
}

// The ground under the call: plain, or crossed by stripes that the call overlaps.
enum class Ground { kBlack, kWhite, kStriped };

constexpr int kStripeEvery = 9;

QImage Laid(Ground ground) {
  QImage image(kWidth, kHeight, QImage::Format_RGB32);
  image.fill(ground == Ground::kWhite ? Qt::white : Qt::black);
  if (ground == Ground::kStriped) {
    QPainter painter(&image);
    for (int x = 0; x < kWidth; x += kStripeEvery)
      painter.fillRect(x, 0, 1, kHeight, ToQColor(kBlue));
  }
  return image;
}

void Lay(ImageBitmap& bitmap, Ground ground) {
  const FillSpec fill{ground == Ground::kWhite ? TColor{0xFFFFFF} : TColor{0}, true};
  bitmap.Rectangle({fill.Color, 1, true}, fill, 0, 0, kWidth, kHeight);
  if (ground != Ground::kStriped) return;
  for (int x = 0; x < kWidth; x += kStripeEvery) {
    bitmap.Rectangle({kBlue, 1, true}, {kBlue, true}, x, 0, x + 1, kHeight);
  }
}

// The reference: a painter on the whole image, clipped as the bitmap is.
QImage Painted(Ground ground, const std::vector<TRect>& clip,
               const std::function<void(QPainter&)>& draw) {
  QImage image = Laid(ground);
  QPainter painter(&image);
  if (!clip.empty()) painter.setClipRegion(ToRegion(clip));
  draw(painter);
  painter.end();
  return image;
}

// The bitmap on that ground, drawn on by the call.
QImage Drawn(ImageBitmap& bitmap, Ground ground, const std::vector<TRect>& clip,
             const std::function<void(ImageBitmap&)>& draw) {
  Lay(bitmap, ground);
  bitmap.SetClip(clip);
  draw(bitmap);
  bitmap.SetClip({});
  return bitmap.Image().copy();
}

struct EllipseCase {
  const char* name;
  int x1, y1, x2, y2;
  PenSpec pen;
  FillSpec fill;
};

class EllipseMatchTest : public testing::TestWithParam<EllipseCase> {};

// Drawn first whole on black, the bitmap keeps the dot; each later draw must come out as the
// painter's, whether the ground, the clip or nothing changed.
TEST_P(EllipseMatchTest, AsThePainterDrawsIt) {
  const EllipseCase& c = GetParam();
  const auto paint = [&c](QPainter& painter) {
    painter.setRenderHint(QPainter::Antialiasing);
    const int width = std::max(c.pen.Width, 1);
    painter.setPen(c.pen.Visible ? QPen(ToQColor(c.pen.Color), width, Qt::SolidLine,
                                        width > 1 ? Qt::RoundCap : Qt::FlatCap, Qt::RoundJoin)
                                 : QPen(Qt::NoPen));
    painter.setBrush(c.fill.Visible ? QBrush(ToQColor(c.fill.Color)) : QBrush(Qt::NoBrush));
    // Pixel centres lie at half coordinates: an outline runs through the edge pixels' centres.
    painter.drawEllipse(c.pen.Visible
                            ? QRectF(c.x1 + 0.5, c.y1 + 0.5, c.x2 - c.x1 - 1.0, c.y2 - c.y1 - 1.0)
                            : QRectF(c.x1, c.y1, c.x2 - c.x1, c.y2 - c.y1));
  };
  const auto draw = [&c](ImageBitmap& bitmap) {
    bitmap.Ellipse(c.pen, c.fill, c.x1, c.y1, c.x2, c.y2);
  };
  struct Step {
    Ground ground;
    std::vector<TRect> clip;
  };
  const std::vector<TRect> tiles = {{0, 0, (c.x1 + c.x2) / 2, kHeight},
                                    {(c.x1 + c.x2) / 2 + 3, 0, kWidth, (c.y1 + c.y2) / 2}};
  ImageBitmap bitmap(kWidth, kHeight, 96);
  for (const Step& step :
       {Step{Ground::kBlack, {}}, Step{Ground::kBlack, {}}, Step{Ground::kBlack, tiles},
        Step{Ground::kWhite, tiles}, Step{Ground::kWhite, {}}, Step{Ground::kStriped, {}},
        Step{Ground::kStriped, tiles}, Step{Ground::kBlack, tiles}}) {
    ASSERT_EQ(Drawn(bitmap, step.ground, step.clip, draw), Painted(step.ground, step.clip, paint))
        << "ground " << static_cast<int>(step.ground) << ", clipped " << !step.clip.empty();
  }
}

// The painter's fill and outline differ by a fraction at another place, so each place counts.
INSTANTIATE_TEST_SUITE_P(
    Table, EllipseMatchTest,
    testing::Values(EllipseCase{"Dot", 37, 41, 58, 62, {kGrey, 1, true}, {kGrey, true}},
                    EllipseCase{"SmallDot", 101, 13, 104, 16, {kGrey, 1, true}, {kGrey, true}},
                    EllipseCase{"WideOutline", 20, 70, 61, 99, {kBlue, 5, true}, {kGrey, true}},
                    EllipseCase{"NoOutline", 90, 60, 131, 93, {kGrey, 1, false}, {kBlue, true}},
                    EllipseCase{"NoFill", 70, 20, 99, 49, {kBlue, 2, true}, {kGrey, false}},
                    EllipseCase{
                        "AcrossTheCorner", 145, -9, 171, 17, {kGrey, 1, true}, {kBlue, true}}),
    [](const auto& info) { return info.param.name; });

struct TextCase {
  const char* name;
  const char* font;
  int pixelHeight;
  bool bold;
  const char* text;
  bool background;
};

class TextMatchTest : public testing::TestWithParam<TextCase> {};

// Shaped once and drawn again from the kept runs, a text must give drawText's pixels.
TEST_P(TextMatchTest, AsDrawTextDrawsIt) {
  const TextCase& c = GetParam();
  const FontSpec spec{c.font, c.pixelHeight, 0x20C0E0, c.bold};
  QFont font(QString::fromUtf8(c.font));
  font.setPixelSize(c.pixelHeight);
  font.setBold(c.bold);
  const QString text = QString::fromUtf8(c.text);
  const std::vector<TRect> clip = {{0, 0, 60, kHeight}, {70, 30, kWidth, 50}};
  const int x = 7;
  const int y = 21;
  ImageBitmap bitmap(kWidth, kHeight, 96);
  for (const std::vector<TRect>& parts : {std::vector<TRect>{}, clip, std::vector<TRect>{}}) {
    const QImage drawn = Drawn(bitmap, Ground::kBlack, parts, [&](ImageBitmap& b) {
      b.Text(spec, c.background ? std::optional<TColor>(kGrey) : std::nullopt, x, y, c.text);
    });
    const QImage painted = Painted(Ground::kBlack, parts, [&](QPainter& painter) {
      const QFontMetrics metrics(font, painter.device());
      if (c.background) {
        painter.fillRect(QRect(x, y, metrics.horizontalAdvance(text), metrics.height()),
                         ToQColor(kGrey));
      }
      painter.setRenderHint(QPainter::TextAntialiasing);
      painter.setFont(font);
      painter.setPen(ToQColor(spec.Color));
      painter.drawText(QPoint(x, y + metrics.ascent()), text);
    });
    ASSERT_EQ(drawn, painted) << "clipped " << !parts.empty();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, TextMatchTest,
    testing::Values(TextCase{"Number", "Times New Roman", 23, true, "12", false},
                    TextCase{"Weekday", "Times New Roman", 17, false, "Donnerstag", false},
                    TextCase{"Umlauts", "Times New Roman", 17, false, "März, Größe", false},
                    TextCase{"DateOnGround", "Liberation Sans", 15, false, "16.12.2026 KW 51",
                             true},
                    TextCase{"LargeTime", "Liberation Sans", 61, true, "10:08", false},
                    TextCase{"Empty", "Liberation Sans", 15, false, "", true}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace chronavia::qt
