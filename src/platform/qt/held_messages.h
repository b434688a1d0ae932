#pragma once

#include <string>

namespace chronavia::qt {

// Around the construction of the QApplication. Where Qt opens no display it writes several
// lines (its platform plugins' warnings, advice to reinstall) and aborts. Meanwhile this holds
// Qt's messages back; a fatal one writes failureLine instead, alone (or, where the platform
// plugin asked for is missing, Qt's line that names it), and ends the program with exit code 1
// and no core. Release puts the handler before back in place and hands it the
// messages held.
class HeldMessages {
 public:
  explicit HeldMessages(std::string failureLine);
  ~HeldMessages();
  HeldMessages(const HeldMessages&) = delete;
  HeldMessages& operator=(const HeldMessages&) = delete;

  void Release();

 private:
  bool holding_ = true;
};

}  // namespace chronavia::qt
