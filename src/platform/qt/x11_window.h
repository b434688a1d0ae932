#pragma once

#include <cstdint>
#include <string>

struct xcb_connection_t;

namespace chronavia::qt {

// The hidden application window: never mapped, WM_CLASS class "TApplication", WM_NAME the
// application title, so that other processes can find a running program by its title.
// Without an X server (offscreen platform) it does nothing.
class X11AppWindow {
 public:
  explicit X11AppWindow(const std::string& title);
  ~X11AppWindow();
  X11AppWindow(const X11AppWindow&) = delete;
  X11AppWindow& operator=(const X11AppWindow&) = delete;

  void SetTitle(const std::string& title);

 private:
  xcb_connection_t* connection_ = nullptr;
  std::uint32_t window_ = 0;
};

}  // namespace chronavia::qt
