#include "preview/preview_form.h"

#include <utility>

#include "draw/image.h"
#include "platform/clock.h"
#include "preview/host_handle.h"
#include "preview/preview_face.h"

namespace chronavia {

TForm3::TForm3(std::string hostHandleText, const Clock& clock, PreviewWindow& window)
    : hostHandleText_(std::move(hostHandleText)), clock_(clock), window_(window) {}

void TForm3::FormCreate() {
  // A text that is no integer raises here, and the rest of the creation is skipped.
  parentWnd_ = static_cast<std::uint32_t>(StrToInt(hostHandleText_));
  window_.AttachTo(parentWnd_);
  ReadParentRect();
  SizeToParent();
  DrawClock();
  window_.RepaintImage1();
}

void TForm3::FormShow() {
  ReadParentRect();
  window_.HideApplicationWindow();
  SizeToParent();
}

void TForm3::FormActivate() { window_.HideApplicationWindow(); }

void TForm3::Timer1Timer() {
  if (!window_.HostExists(parentWnd_)) {
    window_.DisableTimer1();
    window_.Terminate();
    return;
  }
  DrawClock();
  window_.RepaintImage1();
}

void TForm3::ReadParentRect() {
  // A host that names no window leaves the rectangle as it was.
  if (const auto rect = window_.HostRect(parentWnd_)) parentRect_ = *rect;
}

void TForm3::SizeToParent() {
  window_.SetBounds(0, 0, parentRect_.Right - parentRect_.Left,
                    parentRect_.Bottom - parentRect_.Top);
}

void TForm3::DrawClock() {
  const std::int32_t width = window_.ImageWidth();
  const std::int32_t height = window_.ImageHeight();
  chronavia::DrawClock(window_.Image1().Canvas(width, height), width, height, clock_.Now());
}

}  // namespace chronavia
