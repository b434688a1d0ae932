#pragma once

#include <QWidget>

#include <string>

#include "platform/qt/form.h"

namespace chronavia {
class Application;
}

namespace chronavia::qt {

// The preview window. Until it is attached to its host it is a small black window of its own.
class PreviewWindow final : public QWidget, public Form {
 public:
  PreviewWindow(Application& app, const std::string& hostHandleText);

  void ShowMainForm() override;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  Application& app_;
};

}  // namespace chronavia::qt
