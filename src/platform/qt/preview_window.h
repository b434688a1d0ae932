#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <QTimer>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/error_text.h"
#include "draw/image.h"
#include "platform/preview_window.h"
#include "platform/qt/form.h"
#include "platform/qt/image_bitmap.h"
#include "platform/qt/x11_target.h"
#include "preview/preview_form.h"

namespace chronavia {
class Application;
}

namespace chronavia::qt {

// The preview: a borderless X window of our own inside the host's X window, whose id the command
// line names. X counts device pixels, as the host's rectangle does, so the window fills the pane
// exactly at any pixel ratio; the bitmap is put into it as into XScreenSaver's window.
class PreviewWindowQt final : public QObject,
                              public QAbstractNativeEventFilter,
                              public Form,
                              private PreviewWindow {
 public:
  PreviewWindowQt(Application& app, const std::string& hostHandleText, const Clock& clock);
  ~PreviewWindowQt() override;

  void ShowMainForm() override;

 protected:
  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

 private:
  void AttachTo(std::uint32_t host) override;
  std::optional<TRect> HostRect(std::uint32_t host) const override;
  bool HostExists(std::uint32_t host) const override;
  void SetBounds(std::int32_t left, std::int32_t top, std::int32_t width,
                 std::int32_t height) override;
  void HideApplicationWindow() override;
  TImage& Image1() override { return image1_; }
  std::int32_t ImageWidth() const override { return width_; }
  std::int32_t ImageHeight() const override { return height_; }
  void RepaintImage1() override;
  void Put(const std::vector<TRect>& parts);
  void DisableTimer1() override;
  void Terminate() override;

  Application& app_;
  HandlerRunner<Application> call_{app_};  // every handler through CallHandler
  xcb_connection_t* connection_;
  std::uint32_t window_ = 0;  // 0 while unattached, and once X has destroyed it with the host
  std::unique_ptr<X11Target> target_;
  std::int32_t width_ = TForm3::kDesignWidth;
  std::int32_t height_ = TForm3::kDesignHeight;
  ImageBitmapFactory bitmaps_;
  ImageOf<ImageBitmapFactory> image1_{bitmaps_};
  QTimer timer1_;
  TForm3 form_;
};

}  // namespace chronavia::qt
