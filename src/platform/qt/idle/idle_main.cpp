// chronavia-idle: the full-screen saver after the session's idle time, again and again.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QFileInfo>
#include <QString>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <variant>
#include <vector>

#include "app/usage.h"
#include "cli/messages.h"
#include "idle/idle_cycle.h"
#include "idle/idle_options.h"
#include "idle/idle_texts.h"
#include "platform/qt/bus_address.h"
#include "platform/qt/idle/idle_sources.h"
#include "platform/qt/idle/other_hosts.h"
#include "platform/qt/idle/saver_process.h"
#include "platform/qt/idle/screensaver_service.h"
#include "platform/qt/idle/session_display.h"
#include "platform/qt/idle/session_inhibitors.h"
#include "platform/qt/program_path.h"
#include "platform/qt/runtime_lock.h"
#include "platform/qt/termination.h"
#include "product.h"

namespace {

using namespace chronavia;

constexpr int kExitFailed = 1;
constexpr int kExitBadInput = 2;

void PrintLine(const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); }

int PrintOut(const std::string& text) {
  if (std::fputs(text.c_str(), stdout) != EOF && std::fflush(stdout) == 0) return 0;
  PrintLine(MessageLine(Program::Idle, NotWrittenText(std::strerror(errno))));
  return kExitFailed;
}

// The options file's words, none where it does not exist; false after saying why it cannot be
// read. A link to it is followed: it is the user's own.
bool ReadOptionFile(const std::string& path, std::vector<std::string>& words) {
  if (path.empty()) return true;
  std::error_code error;
  const auto type = std::filesystem::status(path, error).type();
  if (type == std::filesystem::file_type::not_found) return true;
  std::string reason;
  if (error) {
    reason = error.message();
  } else if (type != std::filesystem::file_type::regular) {
    reason = "not a regular file";
  } else {
    std::ifstream file(path, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(file), {}};
    if (file.is_open() && !file.bad()) {
      words = OptionFileWords(text);
      return true;
    }
    reason = std::strerror(errno);
  }
  PrintLine(OptionFileLine(path, "cannot read it: " + reason));
  return false;
}

// Starts and stops the saver for the cycle, and counts the idle time afresh.
class Actions final : public IdleCycle::Actions {
 public:
  explicit Actions(qt::SaverProcess& saver) : saver_(saver) {}
  void StartSaver() override { saver_.Start(); }
  void StopSaver() override { saver_.Stop(); }
  void RestartIdleTime() override {
    if (source) source->Restart();
  }
  qt::IdleSource* source = nullptr;

 private:
  qt::SaverProcess& saver_;
};

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> given(argv + (argc > 0 ? 1 : 0), argv + argc);
  auto parsed = ParseIdleOptions(given);
  if (const auto* refusal = std::get_if<Refusal>(&parsed)) {
    PrintLine(MessageLine(Program::Idle, RefusalText(*refusal)));
    return kExitBadInput;
  }
  if (std::get<IdleOptions>(parsed).Help) return PrintOut(IdleUsage());
  if (std::get<IdleOptions>(parsed).Version) {
    return PrintOut(VersionText(ProgramName(Program::Idle), kProductVersion));
  }
  // The file's options first, so that the command line's win.
  const std::string path = OptionFilePath(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
  std::vector<std::string> words;
  if (!ReadOptionFile(path, words)) return kExitBadInput;
  if (!words.empty()) {
    if (const auto fromFile = ParseIdleOptions(words);
        const auto* refusal = std::get_if<Refusal>(&fromFile)) {
      PrintLine(OptionFileLine(path, RefusalText(*refusal)));
      return kExitBadInput;
    }
    words.insert(words.end(), given.begin(), given.end());
    parsed = ParseIdleOptions(words);
  }
  const IdleOptions& options = std::get<IdleOptions>(parsed);

  std::signal(SIGPIPE, SIG_IGN);
  int qtArgc = argc > 0 ? 1 : 0;
  QCoreApplication app(qtArgc, argv);
  // From here a signal waits for the event loop, which it ends at once.
  qt::OnTerminationSignals([] { QCoreApplication::quit(); });

  std::string error;
  const auto display = qt::SessionDisplay::Open(error);
  if (!display) {
    PrintLine(NoDisplayLine(error));
    return kExitFailed;
  }
  qt::RuntimeLock lock;
  if (lock.Create(IdleLockName(display->Name())) == LockResult::AlreadyExists) {
    PrintLine(OtherHostLine(OtherHost::Idle));
    return kExitFailed;
  }
  // Without a session bus none is started: the X11 source needs none.
  QDBusConnection bus = qt::SessionBusNamed() ? QDBusConnection::sessionBus()
                                              : QDBusConnection(QStringLiteral("none"));
  if (const auto other = qt::FindOtherHost(*display, bus)) {
    PrintLine(OtherHostLine(*other));
    return kExitFailed;
  }

  // The saver beside this program: where both are installed, and in the build.
  const QString folder = QFileInfo(QString::fromStdString(qt::RunningProgramPath())).path();
  qt::SaverProcess saver((folder + QStringLiteral("/chronavia")).toStdString(), options.SaverArgs);
  Actions actions(saver);
  // The source reports from the event loop only, when the cycle is there.
  std::unique_ptr<IdleCycle> cycle;
  const qt::IdleEvents events{[&] { cycle->Idle(); }, [&] { cycle->Active(); },
                              [] { QCoreApplication::quit(); }};
  const qt::OpenedSource opened =
      qt::OpenIdleSource(*display, bus, std::chrono::milliseconds(options.After), events, error);
  if (!opened.Source) {
    PrintLine(NoIdleTimeLine(error));
    return kExitFailed;
  }
  cycle = std::make_unique<IdleCycle>(actions, opened.EndsOnActive);
  actions.source = opened.Source.get();
  saver.OnEnded([&] { cycle->SaverEnded(); });

  const auto service = qt::ScreenSaverService::Serve(
      bus, [&](bool held) { cycle->Hold(Holder::ScreenSaverCalls, held); });
  const auto inhibitors = qt::SessionInhibitors::Watch(
      bus, [&](bool held) { cycle->Hold(Holder::SessionManager, held); });

  display->OnGone([] { QCoreApplication::quit(); });
  const int code = QCoreApplication::exec();
  saver.StopAndWait();
  return code;
}
