#pragma once

#include <QLabel>
#include <QPushButton>
#include <QRect>
#include <QTabWidget>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "app/error_text.h"
#include "dialog/info_form.h"
#include "platform/info_dialog_window.h"
#include "platform/qt/form.h"

namespace chronavia {
class Application;
}

namespace chronavia::qt {

// A label that runs an action when clicked.
class LinkLabel final : public QLabel {
 public:
  LinkLabel(QWidget* parent, std::function<void()> clicked);

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  std::function<void()> clicked_;
};

// A page control that knows its page's size before it is first shown.
class PageControl final : public QTabWidget {
 public:
  using QTabWidget::QTabWidget;
  // The area its pages get, as the style lays it out.
  QRect PageRect() const;
};

// The Info dialog: one "Info" page with the product, version, maker and web address.
class InfoDialogQt final : public QWidget, public Form, private InfoDialogWindow {
 public:
  InfoDialogQt(Application& app, Toption& options);

  void ShowMainForm() override;

 protected:
  void changeEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void moveEvent(QMoveEvent* event) override;

 private:
  std::string ExecutablePath() const override;
  std::optional<std::string> LastWriteShortDate(const std::string& path) const override;
  std::optional<FileVersionParts> FileVersion(const std::string& path) const override;
  void SetLabelText(InfoLabel label, const std::string& text) override;
  std::int32_t LabelWidth(InfoLabel label) const override;
  void SetLabelLeft(InfoLabel label, std::int32_t left) override;
  std::int32_t PageClientWidth() const override;
  std::int32_t OuterWidth() const override;
  std::int32_t ButtonWidth() const override;
  void SetButtonLeft(std::int32_t left) override;
  void ShowInfoPage() override;
  void OpenUrl(const std::string& url) override;
  void Close() override;

  Application& app_;
  HandlerRunner<Application> call_{app_};  // every handler through CallHandler
  PageControl pageControl1_;
  QWidget tabSheet4_;
  std::map<InfoLabel, QLabel*> labels_;  // owned by tabSheet4_
  QPushButton button1_;
  TForm2 form_;
  std::int32_t placedOuterWidth_ = 0;  // the outer width the OK button was last centred on
};

}  // namespace chronavia::qt
