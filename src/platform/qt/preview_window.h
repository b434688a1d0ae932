#pragma once

#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <memory>
#include <string>

#include "app/error_text.h"
#include "draw/image.h"
#include "platform/preview_window.h"
#include "platform/qt/form.h"
#include "platform/qt/image_bitmap.h"
#include "preview/preview_form.h"

namespace chronavia {
class Application;
}

namespace chronavia::qt {

// The preview: a borderless child of the host's X window, whose id the command line names.
class PreviewWindowQt final : public QWidget, public Form, private PreviewWindow {
 public:
  PreviewWindowQt(Application& app, const std::string& hostHandleText, const Clock& clock);
  ~PreviewWindowQt() override;

  void ShowMainForm() override;

 protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void AttachTo(std::uint32_t host) override;
  std::optional<TRect> HostRect(std::uint32_t host) const override;
  bool HostExists(std::uint32_t host) const override;
  void SetBounds(std::int32_t left, std::int32_t top, std::int32_t width,
                 std::int32_t height) override;
  void HideApplicationWindow() override;
  TImage& Image1() override { return image1_; }
  // In device pixels, as the host's rectangle counts.
  std::int32_t ImageWidth() const override;
  std::int32_t ImageHeight() const override;
  void RepaintImage1() override;
  void DisableTimer1() override;
  void Terminate() override;

  Application& app_;
  HandlerRunner<Application> call_{app_};  // every handler through CallHandler
  ImageBitmapFactory bitmaps_;
  ImageOf<ImageBitmapFactory> image1_{bitmaps_};
  std::unique_ptr<QWindow> host_;
  QTimer timer1_;
  TForm3 form_;
};

}  // namespace chronavia::qt
