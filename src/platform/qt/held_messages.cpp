#include "platform/qt/held_messages.h"

#include <QLatin1String>
#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <utility>
#include <vector>

#include "app/start_plan.h"
#include "cli/messages.h"

namespace chronavia::qt {

namespace {

struct Message {
  QtMsgType Type;
  std::string File;
  int Line;
  std::string Function;
  std::string Category;
  QString Text;
};

// The handler is a plain function: its state lives here, for the one guard at a time.
struct State {
  std::mutex Lock;  // Qt may log from its platform plugin's threads
  std::vector<Message> Held;
  std::string FailureLine;
  QtMessageHandler Before = nullptr;
};

State& Shared() {
  static State state;
  return state;
}

const char* OrNull(const std::string& text) { return text.empty() ? nullptr : text.c_str(); }

// The failure line, unless a platform plugin is missing: that is no fault of the display, and
// Qt's warning names the plugin.
std::string FailureLine(const State& state) {
  for (const Message& message : state.Held) {
    if (message.Category == "qt.qpa.plugin" &&
        message.Text.startsWith(QLatin1String("Could not find the Qt platform plugin"))) {
      return MessageLine(Program::Saver,
                         message.Text.section(QLatin1Char('\n'), 0, 0).toStdString());
    }
  }
  return state.FailureLine;
}

void Hold(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  State& state = Shared();
  std::lock_guard lock(state.Lock);
  if (type == QtFatalMsg) {
    // Qt aborts when this returns; nothing is left to save before the QApplication exists.
    std::fprintf(stderr, "%s\n", FailureLine(state).c_str());
    std::fflush(stderr);
    std::_Exit(kExitNoDisplay);
  }
  state.Held.push_back({type, context.file ? context.file : "", context.line,
                        context.function ? context.function : "",
                        context.category ? context.category : "", text});
}

}  // namespace

HeldMessages::HeldMessages(std::string failureLine) {
  State& state = Shared();
  {
    std::lock_guard lock(state.Lock);
    state.FailureLine = std::move(failureLine);
    state.Held.clear();
  }
  state.Before = qInstallMessageHandler(Hold);
}

HeldMessages::~HeldMessages() { Release(); }

void HeldMessages::Release() {
  if (!holding_) return;
  holding_ = false;
  State& state = Shared();
  qInstallMessageHandler(state.Before);
  std::vector<Message> held;
  {
    std::lock_guard lock(state.Lock);
    held.swap(state.Held);
  }
  for (const Message& message : held) {
    const QMessageLogContext context(OrNull(message.File), message.Line, OrNull(message.Function),
                                     OrNull(message.Category));
    qt_message_output(message.Type, context, message.Text);
  }
}

}  // namespace chronavia::qt
