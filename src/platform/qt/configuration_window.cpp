/*
 * Shows a fixed-size dialog centred on the primary screen's available area and ends the run when
 * it closes.
 */
#include "platform/qt/configuration_window.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>

#include "platform/application.h"

namespace chronavia::qt {

namespace {

constexpr int kClientWidth = 470;
constexpr int kClientHeight = 356;

}  // namespace

ConfigurationWindow::ConfigurationWindow(Application& app, Toption&)
    : QWidget(nullptr, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint),
      app_(app),
      button1_(QStringLiteral("OK"), this) {
  setWindowTitle(QStringLiteral("Einstellungen für Horalux"));
  setFixedSize(kClientWidth, kClientHeight);
  // Centred by whole pixels: (470 - 75) / 2 gives 197.
  button1_.setGeometry((kClientWidth - 75) / 2, 320, 75, 25);
  button1_.setDefault(true);
  // The button only closes the window, so it ends in closeEvent just as the title bar's close
  // button does, and termination is requested in one place.
  connect(&button1_, &QPushButton::clicked, this, &QWidget::close);
}

void ConfigurationWindow::ShowMainForm() {
  const QRect desktop = QGuiApplication::primaryScreen()->availableGeometry();
  move(desktop.center() - rect().center());
  show();
  activateWindow();
  button1_.setFocus();
}

void ConfigurationWindow::closeEvent(QCloseEvent* event) {
  event->accept();
  app_.Terminate();
}

}  // namespace chronavia::qt
