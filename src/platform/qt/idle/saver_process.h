#pragma once

#include <QObject>
#include <QProcess>

#include <functional>
#include <string>
#include <vector>

namespace chronavia::qt {

// The full-screen saver, started beside this program and ended with it.
class SaverProcess final : public QObject {
 public:
  SaverProcess(const std::string& program, const std::vector<std::string>& args);
  ~SaverProcess() override;

  // Called when a started saver has ended, whoever ended it, or could not start.
  void OnEnded(std::function<void()> ended) { ended_ = std::move(ended); }

  void Start();
  // Asks it to end (SIGTERM, on which it ends at once); ended follows.
  void Stop();
  bool Runs() const { return process_.state() != QProcess::NotRunning; }
  // Stops it and waits for its end, for this program's own end.
  void StopAndWait();

 private:
  QProcess process_;
  std::function<void()> ended_;
};

}  // namespace chronavia::qt
