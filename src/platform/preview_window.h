#pragma once

#include <cstdint>
#include <optional>

#include "draw/rect.h"

namespace chronavia {

class TImage;

// What the preview form needs of its native window and of the host's.
class PreviewWindow {
 public:
  virtual ~PreviewWindow() = default;

  // Makes the host window the parent of the form's borderless child window.
  virtual void AttachTo(std::uint32_t host) = 0;
  // The host's outer rectangle in screen coordinates, or nullopt when it cannot be read (no such
  // window).
  virtual std::optional<TRect> HostRect(std::uint32_t host) const = 0;
  // Whether the host window still exists.
  virtual bool HostExists(std::uint32_t host) const = 0;
  // Position and size inside the parent.
  virtual void SetBounds(std::int32_t left, std::int32_t top, std::int32_t width,
                         std::int32_t height) = 0;
  virtual void HideApplicationWindow() = 0;

  // Image1 fills the client area.
  virtual TImage& Image1() = 0;
  virtual std::int32_t ImageWidth() const = 0;
  virtual std::int32_t ImageHeight() const = 0;
  virtual void RepaintImage1() = 0;

  virtual void DisableTimer1() = 0;
  virtual void Terminate() = 0;
};

}  // namespace chronavia
