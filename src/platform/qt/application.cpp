#include "platform/qt/application.h"

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>

#include "app/default_title.h"
#include "platform/qt/configuration_window.h"
#include "platform/qt/preview_window.h"
#include "platform/qt/saver_window.h"

namespace chronavia::qt {

namespace {

std::string ExecutablePath() {
  return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().toStdString();
}

}  // namespace

QtApplication::QtApplication()
    : title_(DefaultTitle(ExecutablePath())), appWindow_(title_) {
  // Only closing the main form ends the run, not closing an error box.
  QApplication::setQuitOnLastWindowClosed(false);
}

QtApplication::~QtApplication() = default;

void QtApplication::SetTitle(const std::string& title) {
  title_ = title;
  appWindow_.SetTitle(title);
}

void QtApplication::ShowError(const std::string& text) {
  QMessageBox::critical(nullptr, QString::fromStdString(title_), QString::fromStdString(text));
}

void QtApplication::Terminate() {
  terminated_ = true;
  QCoreApplication::exit(0);
}

void QtApplication::CreateConfigurationForm(Toption& options) {
  form_ = std::make_unique<ConfigurationWindow>(*this, options);
}

void QtApplication::CreatePreviewForm(const std::string& hostHandleText) {
  form_ = std::make_unique<PreviewWindow>(*this, hostHandleText);
}

void QtApplication::CreateSaverForm(Toption& options, SaverState& state) {
  form_ = std::make_unique<SaverWindowQt>(*this, options, state);
}

void QtApplication::Run() {
  // A termination requested while the form was created ends the run before the loop.
  if (terminated_) return;
  form_->ShowMainForm();
  if (terminated_) return;
  QApplication::exec();
}

void QtApplication::DestroyForm() { form_.reset(); }

}  // namespace chronavia::qt
