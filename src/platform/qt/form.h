#pragma once

namespace chronavia::qt {

// A form that can be the main form of a run.
class Form {
 public:
  virtual ~Form() = default;
  // Shows the form as the message loop's start shows the main form.
  virtual void ShowMainForm() = 0;
};

}  // namespace chronavia::qt
