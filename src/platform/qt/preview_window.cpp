#include "platform/qt/preview_window.h"

#include <QCloseEvent>

#include "platform/application.h"

namespace chronavia::qt {

PreviewWindow::PreviewWindow(Application& app, const std::string&) : app_(app) {
  setWindowTitle(QStringLiteral("Chronavia Free"));
  QPalette black = palette();
  black.setColor(QPalette::Window, Qt::black);
  setPalette(black);
  setAutoFillBackground(true);
  resize(247, 130);
}

void PreviewWindow::ShowMainForm() { show(); }

void PreviewWindow::closeEvent(QCloseEvent* event) {
  event->accept();
  app_.Terminate();
}

}  // namespace chronavia::qt
