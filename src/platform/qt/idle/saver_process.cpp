/*
 * Runs the saver as a child process and calls ended_ once it is gone or could not start. Start and
 * Stop do not wait for the child; StopAndWait blocks and is for this program's own end.
 */
#include "platform/qt/idle/saver_process.h"

#include <QString>
#include <QStringList>

#include <cstdio>

#include "idle/idle_texts.h"

namespace chronavia::qt {

namespace {

// How long the saver has to end on SIGTERM before it is killed.
constexpr int kEndMilliseconds = 5000;

}  // namespace

SaverProcess::SaverProcess(const std::string& program, const std::vector<std::string>& args) {
  process_.setProgram(QString::fromStdString(program));
  QStringList list;
  for (const std::string& arg : args) list << QString::fromStdString(arg);
  process_.setArguments(list);
  // Its messages go where this program's go.
  process_.setProcessChannelMode(QProcess::ForwardedChannels);
  process_.setInputChannelMode(QProcess::ForwardedInputChannel);
  connect(&process_, &QProcess::finished, this, [this] {
    if (ended_) ended_();
  });
  connect(&process_, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
    // A program that failed to start sends no finished signal, so ended_ is called here; after a
    // crash finished comes too and does it.
    if (error != QProcess::FailedToStart) return;
    const std::string line =
        CannotStartLine(process_.program().toStdString(), process_.errorString().toStdString());
    std::fprintf(stderr, "%s\n", line.c_str());
    if (ended_) ended_();
  });
}

SaverProcess::~SaverProcess() { StopAndWait(); }

void SaverProcess::Start() {
  // A saver still ending after Stop counts as running, so Start does nothing then.
  if (!Runs()) process_.start();
}

void SaverProcess::Stop() {
  if (Runs()) process_.terminate();
}

void SaverProcess::StopAndWait() {
  if (!Runs()) return;
  // waitForFinished emits finished while it waits, and ended_ must not run during the shutdown.
  ended_ = nullptr;
  process_.terminate();
  if (!process_.waitForFinished(kEndMilliseconds)) {
    process_.kill();
    process_.waitForFinished(kEndMilliseconds);
  }
}

}  // namespace chronavia::qt
