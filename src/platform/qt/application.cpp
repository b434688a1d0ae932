/*
 * Carries a run on Qt from start to end: the constructor settles the title and any hack window, a
 * Create call stores the form, Run shows it and enters the event loop, and DestroyForm frees it.
 * Run needs a form created before it. A termination request can come at any of these stages, so it
 * is kept in a flag as well as sent to Qt.
 */
#include "platform/qt/application.h"

#include <QApplication>
#include <QEvent>
#include <QMessageBox>
#include <QString>

#include <utility>

#include "app/default_title.h"
#include "app/xscreensaver.h"
#include "platform/qt/hack_window.h"
#include "platform/qt/info_dialog.h"
#include "platform/qt/locale.h"
#include "platform/qt/preview_window.h"
#include "platform/qt/program_path.h"
#include "platform/qt/saver_window.h"
#include "platform/qt/termination.h"

namespace chronavia::qt {

namespace {

// Passes on the locale changes that Qt announces to the application's widgets.
class LocaleChangeFilter final : public QObject {
 public:
  explicit LocaleChangeFilter(std::function<void()> changed) : changed_(std::move(changed)) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    // Installed on the application object, the filter sees the event of each receiver, so one
    // change of locale can run the callback several times.
    if (event->type() == QEvent::LocaleChange) changed_();
    // The base class returns false, so the event still reaches its receiver.
    return QObject::eventFilter(watched, event);
  }

 private:
  std::function<void()> changed_;
};

}  // namespace

QtApplication::QtApplication(std::vector<std::string> args, const char* xscreensaverWindow,
                             FaceChoices choices)
    : title_(DefaultTitle(RunningProgramPath())),
      appWindow_(title_),
      xscreensaverWindow_(XScreenSaverWindow(args, xscreensaverWindow)),
      choices_(choices) {
  EndRunOnTerminationSignals(*this);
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
  // Qt's exit has no effect while no event loop runs; the flag lets Run notice a request made
  // before that.
  terminated_ = true;
  QCoreApplication::exit(0);
}

const Clock& QtApplication::LocalClock() const { return clock_; }

LocaleData QtApplication::ReadLocale() const { return qt::ReadLocale(); }

void QtApplication::WatchSettings(std::function<void()> changed) {
  if (settingsWatch_) qApp->removeEventFilter(settingsWatch_.get());
  settingsWatch_.reset();
  // An empty function ends the watch here; installed in a filter, it would throw when called.
  if (!changed) return;
  settingsWatch_ = std::make_unique<LocaleChangeFilter>(std::move(changed));
  qApp->installEventFilter(settingsWatch_.get());
}

void QtApplication::CreateConfigurationForm(Toption& options) {
  form_ = std::make_unique<InfoDialogQt>(*this, options);
}

void QtApplication::CreatePreviewForm(const std::string& hostHandleText) {
  form_ = std::make_unique<PreviewWindowQt>(*this, hostHandleText, clock_);
}

void QtApplication::CreateSaverForm(Toption& options, SaverState& state, const ClockTexts& texts) {
  // A window named by the daemon takes precedence; without one the saver opens its own.
  if (xscreensaverWindow_) {
    form_ = std::make_unique<HackWindowQt>(*this, options, state, texts, choices_,
                                           *xscreensaverWindow_);
  } else {
    form_ = std::make_unique<SaverWindowQt>(*this, options, state, texts, choices_);
  }
}

void QtApplication::Run() {
  // A termination requested while the form was created ends the run before the loop.
  if (terminated_) return;
  form_->ShowMainForm();
  // Showing the form can itself request termination, and exec would not see an exit made before it
  // started.
  if (terminated_) return;
  QApplication::exec();
}

void QtApplication::DestroyForm() { form_.reset(); }

}  // namespace chronavia::qt
