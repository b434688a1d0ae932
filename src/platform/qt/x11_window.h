#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/preview_window.h"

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
  std::uint32_t Id() const { return window_; }

 private:
  xcb_connection_t* connection_ = nullptr;
  std::uint32_t window_ = 0;
};

// The connection of Qt's X11 platform, or null on another platform.
xcb_connection_t* QtX11Connection();

// Whether an X window of that id exists (0 never does).
bool X11WindowExists(std::uint32_t window);
// The outer rectangle (border included) of an X window on the root, or nullopt.
std::optional<TRect> X11WindowRect(std::uint32_t window);
// Sets an X window's title (WM_NAME and _NET_WM_NAME, UTF-8), as the application window has it.
void SetX11WindowTitle(xcb_connection_t* connection, std::uint32_t window, std::string_view title);

}  // namespace chronavia::qt
