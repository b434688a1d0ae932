#pragma once

#include <windows.h>

namespace chronavia::win32 {

// A form that can be the main form of a run.
class Form {
 public:
  virtual ~Form() = default;
  // Shows the form as the message loop's start shows the main form.
  virtual void ShowMainForm() = 0;
  // Lets the form take a message before it is dispatched (dialog keys); true when taken.
  virtual bool PreTranslate(MSG&) { return false; }
};

}  // namespace chronavia::win32
