#pragma once

#include <string>

#include "clock/options.h"
#include "platform/info_dialog_window.h"

namespace chronavia {

// The Info dialog's behaviour.
class TForm2 {
 public:
  TForm2(Toption& options, InfoDialogWindow& window);

  void FormCreate();
  void FormActivate();
  void TabSheet4Show();
  void Label21Click();
  void Label23Click();
  void Button1Click();
  // The window's frame came or changed (a window manager adds it only to a shown window): the
  // OK button is centred on the outer width again.
  void FrameChanged();

  const std::string& VersionText() const { return versionText_; }
  const std::string& FileDateText() const { return fileDateText_; }

 private:
  Toption& options_;
  InfoDialogWindow& window_;
  std::string versionText_;
  std::string fileDateText_;
};

}  // namespace chronavia
