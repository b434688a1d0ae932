/*
 * Draws figures, lines and text into a 32-bit QImage, and makes such bitmaps at a chosen
 * resolution, in shared memory where asked. Plain fills and wide lines are written to the pixels
 * directly; the rest goes through a QPainter that Start limits to the clip and the call's bounds.
 * Repeated work is saved: ellipses on plain ground are kept as stamps, and the last font stays
 * loaded with its metrics. Right and bottom edges of figures are exclusive, while QRect's right()
 * and bottom() are inclusive, which explains the ones added and taken off.
 */
#include "platform/qt/image_bitmap.h"

#include <QGuiApplication>
#include <QPainter>
#include <QRectF>
#include <QScreen>
#include <QString>

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "platform/qt/clip.h"
#include "platform/qt/round_line.h"
#include "platform/qt/shaped_texts.h"
#include "platform/qt/wayland_target.h"
#include "platform/qt/x11_image.h"
#include "platform/qt/x11_window.h"

namespace chronavia::qt {

namespace {

constexpr double kInchesPerMetre = 1 / 0.0254;

// Pixel centres lie at half coordinates: a figure over pixels x1 .. x2 - 1 has its outline
// path inset by half a pixel.
QRectF OutlineRect(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
  // For x1 = 2 and x2 = 5 the pixels are 2 to 4, their centres 2.5 to 4.5, and the width 2.
  return QRectF(x1 + 0.5, y1 + 0.5, x2 - x1 - 1.0, y2 - y1 - 1.0);
}

QPen ToQPen(const PenSpec& pen) {
  if (!pen.Visible) return Qt::NoPen;
  // A width of 0 or less becomes 1, since a QPen of width 0 is cosmetic and ignores scaling.
  const int width = std::max(pen.Width, 1);
  return QPen(ToQColor(pen.Color), width, Qt::SolidLine, width > 1 ? Qt::RoundCap : Qt::FlatCap,
              Qt::RoundJoin);
}

QBrush ToQBrush(const FillSpec& fill) {
  return fill.Visible ? QBrush(ToQColor(fill.Color)) : QBrush(Qt::NoBrush);
}

}  // namespace

QColor ToQColor(TColor color) { return QColor(RedOf(color), GreenOf(color), BlueOf(color)); }

ImageBitmap::ImageBitmap(std::int32_t width, std::int32_t height, std::int32_t pixelsPerInch,
                         SharedPixels shared, bool unhinted)
    : shared_(std::move(shared)),
      image_(shared_.Data
                 ? QImage(shared_.Data.get(), width, height, width * 4, QImage::Format_RGB32)
                 : QImage(width, height, QImage::Format_RGB32)),
      pixelsPerInch_(pixelsPerInch),
      unhinted_(unhinted) {
  // Shared memory is overwritten too: whatever it held, a new bitmap starts white.
  image_.fill(Qt::white);
  // QImage keeps its resolution per metre: 96 per inch is 3779.5, rounded to 3780. MetricsFor
  // builds its font metrics against this image.
  image_.setDotsPerMeterX(qRound(pixelsPerInch * kInchesPerMetre));
  image_.setDotsPerMeterY(qRound(pixelsPerInch * kInchesPerMetre));
}

void ImageBitmap::Rectangle(const PenSpec& pen, const FillSpec& fill, std::int32_t x1,
                            std::int32_t y1, std::int32_t x2, std::int32_t y2) {
  if (image_.isNull() || x2 <= x1 || y2 <= y1) return;
  const QRect rect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1));
  // Opaque and on whole pixels: the painter would set each pixel to the colour, as this does.
  if (fill.Visible) FillWithin(rect, ToQColor(fill.Color).rgb());
  // A one-pixel outline lies on the fill's border pixels: in the fill's colour it adds nothing,
  // and stroking it round a whole screen costs more than the fill.
  if (fill.Visible && pen.Width <= 1 && pen.Color == fill.Color) return;
  QPainter painter;
  // The margin exceeds the half width the stroke reaches outwards: a pen of 3 goes one pixel
  // beyond the rectangle, and 4 are allowed.
  if (!Start(painter, rect.adjusted(-pen.Width - 1, -pen.Width - 1, pen.Width + 1, pen.Width + 1)))
    return;
  painter.setPen(ToQPen(pen));
  // FillWithin has already set the inside, so the painter strokes the outline alone.
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(OutlineRect(x1, y1, x2, y2));
}

void ImageBitmap::Ellipse(const PenSpec& pen, const FillSpec& fill, std::int32_t x1,
                          std::int32_t y1, std::int32_t x2, std::int32_t y2) {
  if (image_.isNull() || x2 <= x1 || y2 <= y1) return;
  // Antialiasing reaches beyond the outline's half width; the frame recorder allows as much.
  const int pad = (pen.Visible ? std::max(pen.Width, 1) / 2 + 1 : 0) + 2;
  const QRect box =
      QRect(QPoint(x1 - pad, y1 - pad), QPoint(x2 - 1 + pad, y2 - 1 + pad)) & image_.rect();
  if (box.isEmpty()) return;
  const std::optional<QRgb> ground = EllipseStamps::PlainGround(image_, clip_, box);
  // Without a plain ground colour there is no key, and the ellipse is neither looked up nor kept.
  // The ground belongs in the key because antialiased edges blend with it.
  const std::optional<EllipseStamps::Key> key =
      ground ? std::optional(EllipseStamps::Key{pen, fill, box, *ground}) : std::nullopt;
  if (key && stamps_.Stamp(image_, clip_, *key)) return;

  QPainter painter;
  if (!Start(painter, box)) return;
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(ToQPen(pen));
  painter.setBrush(ToQBrush(fill));
  // Across pixels 0 to 9 a one-pixel pen runs from 0.5 to 9.5 and its stroke reaches 0 and 10.
  // Without a pen the fill itself has to reach those edges, so the rectangle is not inset.
  painter.drawEllipse(pen.Visible ? OutlineRect(x1, y1, x2, y2) : QRectF(x1, y1, x2 - x1, y2 - y1));
  // Painting must be finished before the image is handed to Keep.
  painter.end();
  // Drawn whole on plain ground: the same call there gives these pixels again.
  if (key && (clip_.isEmpty() || (clip_ & box) == QRegion(box))) stamps_.Keep(image_, *key);
}

void ImageBitmap::Line(const PenSpec& pen, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                       std::int32_t y2) {
  if (image_.isNull() || !pen.Visible) return;
  // DrawRoundLine takes the clip itself, so wide lines need no painter from Start.
  if (pen.Width > 1) {
    DrawRoundLine(image_, clip_, QPoint(x1, y1), QPoint(x2, y2), pen.Width,
                  ToQColor(pen.Color).rgb());
    return;
  }
  QPainter painter;
  // The ends may come in either order, so the bounds are sorted; the margin of 2 covers
  // antialiasing.
  if (!Start(painter, QRect(QPoint(std::min(x1, x2), std::min(y1, y2)),
                            QPoint(std::max(x1, x2), std::max(y1, y2)))
                          .adjusted(-2, -2, 2, 2))) {
    return;
  }
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(ToQPen(pen));
  painter.drawLine(QPointF(x1 + 0.5, y1 + 0.5), QPointF(x2 + 0.5, y2 + 0.5));
}

void ImageBitmap::Text(const FontSpec& font, std::optional<TColor> background, std::int32_t x,
                       std::int32_t y, const std::string& text) {
  if (image_.isNull()) return;
  // Has to come first: it loads font_, which the shaping on the next line uses.
  const QFontMetrics& metrics = MetricsFor(font);
  const ShapedTexts::Shaped& shaped = shapedTexts_.Of(font, font_, metrics, text, &image_);
  const QRect cell(x, y, shaped.Advance, metrics.height());
  if (background) FillWithin(cell, ToQColor(*background).rgb());
  QPainter painter;
  // Glyphs may reach beyond their cell, but not by more than its height.
  const int height = std::abs(metrics.height());
  if (!Start(painter, cell.adjusted(-height, -height, height, height))) return;
  painter.setRenderHint(QPainter::TextAntialiasing);
  painter.setPen(ToQColor(font.Color));
  // y plus the font's ascent is the baseline, and the runs' own ascent is taken off it. With y =
  // 100, an ascent of 12 and shaped.Ascent 11, the origin is at 101.
  const QPointF origin(x, y + metrics.ascent() - shaped.Ascent);
  for (const QGlyphRun& run : shaped.Runs) painter.drawGlyphRun(origin, run);
}

void ImageBitmap::FillWithin(QRect rect, QRgb colour) {
  const QRect inside = rect & image_.rect();
  if (inside.isEmpty()) return;
  // bits() copies the pixels first if another QImage shares them, so it is called once, and not at
  // all for an empty rectangle.
  uchar* const pixels = image_.bits();
  for (const QRect& part : WithinClip(clip_, inside)) {
    for (int y = part.top(); y <= part.bottom(); ++y) {
      auto* const row = reinterpret_cast<QRgb*>(pixels + y * image_.bytesPerLine());
      std::fill(row + part.left(), row + part.right() + 1, colour);
    }
  }
}

bool ImageBitmap::Start(QPainter& painter, QRect bounds) {
  // A clip of few rectangles costs the painter far less to set up than the whole clip.
  const QRegion clip = WithinClip(clip_, bounds & image_.rect());
  // The painter has not begun here, so a caller must return on false without drawing.
  if (clip.isEmpty()) return false;
  painter.begin(&image_);
  painter.setClipRegion(clip);
  return true;
}

void ImageBitmap::SetClip(const std::vector<TRect>& parts) {
  // The new parts replace the old clip rather than narrow it; an empty list lifts it.
  clip_ = QRegion();
  for (const TRect& part : parts) {
    clip_ += QRect(part.Left, part.Top, part.Right - part.Left, part.Bottom - part.Top);
  }
}

TextExtent ImageBitmap::MeasureText(const FontSpec& font, const std::string& text) {
  const QFontMetrics& metrics = MetricsFor(font);
  // The height is the font's, whatever the text: an empty string measures 0 wide but a full line
  // high.
  return {metrics.horizontalAdvance(QString::fromStdString(text)), metrics.height()};
}

// The view points into image_ and owns nothing, so it must not outlive the bitmap. Its row length
// is in pixels, not bytes.
PixelView ImageBitmap::Pixels() const {
  // RGB32: one 32-bit word per pixel, rows aligned to whole words.
  return {reinterpret_cast<const std::uint32_t*>(image_.constBits()), image_.width(),
          image_.height(), image_.bytesPerLine() / 4};
}

const QFontMetrics& ImageBitmap::MetricsFor(const FontSpec& font) {
  // One font is held at a time. A call with another font replaces the metrics, so the reference
  // returned earlier then describes the new font.
  if (!metrics_ || !(font == fontSpec_)) {
    fontSpec_ = font;
    font_ = QFont(QString::fromStdString(font.Name));
    // QFont refuses a pixel size of 0 or less, hence at least 1.
    font_.setPixelSize(std::max(font.PixelHeight, 1));
    font_.setBold(font.Bold);
    if (unhinted_) font_.setHintingPreference(QFont::PreferNoHinting);
    metrics_.emplace(font_, &image_);
  }
  return *metrics_;
}

std::unique_ptr<ImageBitmap> ImageBitmapFactory::Create(std::int32_t width, std::int32_t height) {
  int pixelsPerInch = 96;
  bool unhinted = unhinted_;
  // A resolution that was set goes with the unhinted_ from SetPixelRatio. Otherwise both come from
  // the primary screen: 96 per inch at a ratio of 1.5 gives 144 and unhinted glyphs. With no
  // screen, 96 stands.
  if (pixelsPerInch_) {
    pixelsPerInch = *pixelsPerInch_;
  } else if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    // Fonts at the screen's logical resolution, in device pixels.
    pixelsPerInch = qRound(screen->logicalDotsPerInchY() * screen->devicePixelRatio());
    unhinted = screen->devicePixelRatio() > 1;
  }
  SharedPixels shared;
  if (share_) {
    xcb_connection_t* connection = QtX11Connection();
    // Without an X11 connection the Wayland way is tried. If the result has no Data, the
    // constructor lets QImage allocate the pixels.
    shared = connection ? AllocateSharedPixels(connection, width, height)
                        : AllocateWaylandPixels(width, height);
  }
  return std::make_unique<ImageBitmap>(width, height, pixelsPerInch, std::move(shared), unhinted);
}

void UseScale(ImageOf<ImageBitmapFactory>& image, ImageBitmapFactory& factory,
              double logicalPixelsPerInch, double ratio) {
  // The ratio is set first, so a bitmap made while the resolution changes already has the right
  // hinting.
  factory.SetPixelRatio(ratio);
  image.UseResolution(qRound(logicalPixelsPerInch * ratio));
}

void FollowWindow(ImageOf<ImageBitmapFactory>& image, ImageBitmapFactory& factory,
                  const QWindow& window) {
  const QScreen* screen = window.screen();
  // A window without a screen counts as 96 per inch, as in Create.
  UseScale(image, factory, screen ? screen->logicalDotsPerInchY() : 96, window.devicePixelRatio());
}

}  // namespace chronavia::qt
