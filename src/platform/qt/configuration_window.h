#pragma once

#include <QPushButton>
#include <QWidget>

#include "platform/qt/form.h"

namespace chronavia {
class Application;
struct Toption;
}  // namespace chronavia

namespace chronavia::qt {

// The configuration dialog: a fixed dialog with the default button "OK".
class ConfigurationWindow final : public QWidget, public Form {
 public:
  ConfigurationWindow(Application& app, Toption& options);

  void ShowMainForm() override;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  Application& app_;
  QPushButton button1_;
};

}  // namespace chronavia::qt
