#include "platform/qt/monitor_face.h"

#include <QRegion>
#include <QScreen>

#include "platform/application.h"

namespace chronavia::qt {

MonitorFace::MonitorFace(Application& app, QPaintDeviceWindow& window, const ClockTexts& texts,
                         const FaceChoices& choices)
    : app_(app),
      window_(window),
      form_(options_, state_, texts, *this, choices),
      timer1_([this] { call_([this] { form_.Timer1Timer(); }); },
              [this] { call_([this] { form_.ClockChanged(); }); }) {
  // Fonts at this monitor's logical resolution, in its device pixels.
  FollowWindow(image1_, bitmaps_, window);
}

void MonitorFace::Activate() {
  call_([this] { form_.FormActivate(); });
}

void MonitorFace::Relayout() {
  FollowWindow(image1_, bitmaps_, window_);
  call_([this] { form_.initialisieren(); });
}

const QImage* MonitorFace::Image() const {
  const ImageBitmap* bitmap = image1_.Bitmap();
  return bitmap ? &bitmap->Image() : nullptr;
}

// In device pixels, as the clock on the primary monitor.
std::int32_t MonitorFace::ImageWidth() const {
  return qRound(window_.width() * window_.devicePixelRatio());
}

std::int32_t MonitorFace::ImageHeight() const {
  return qRound(window_.height() * window_.devicePixelRatio());
}

// Its own monitor's, so that each clock is sized for the monitor it stands on.
std::int32_t MonitorFace::WorkAreaHeight() const {
  return window_.screen()->availableGeometry().height();
}

void MonitorFace::RepaintImage1(const std::vector<TRect>& changed) {
  const qreal ratio = window_.devicePixelRatio();
  QRegion region;  // logical pixels
  for (const TRect& part : changed) {
    region += QRectF(part.Left / ratio, part.Top / ratio, (part.Right - part.Left) / ratio,
                     (part.Bottom - part.Top) / ratio)
                  .toAlignedRect();
  }
  window_.update(region);
}

void MonitorFace::Terminate() { app_.Terminate(); }

}  // namespace chronavia::qt
