#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <xcb/xcb.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

struct wl_display;

namespace chronavia::qt {

// The session's display, Wayland where WAYLAND_DISPLAY is set, else X11: read in the event
// loop, and the session's end where it goes away.
class SessionDisplay final : public QObject {
 public:
  // Null where it cannot be opened; error then says why.
  static std::unique_ptr<SessionDisplay> Open(std::string& error);
  ~SessionDisplay() override;

  wl_display* Wayland() const { return wayland_; }
  xcb_connection_t* X11() const { return x11_; }
  // The display's name, for the lock of one chronavia-idle per session.
  const std::string& Name() const { return name_; }

  // Called once, when the connection ends.
  void OnGone(std::function<void()> gone) { gone_ = std::move(gone); }
  // Every X event read.
  void OnX11Event(std::function<void(const xcb_generic_event_t&)> handler) {
    x11Handlers_.push_back(std::move(handler));
  }
  // Sends what is queued; Wayland requests are sent on their way out of the event loop too.
  void Flush();

 private:
  SessionDisplay() = default;
  void Read();
  void Drain();
  void Handle(xcb_generic_event_t* event);
  void End();

  wl_display* wayland_ = nullptr;
  xcb_connection_t* x11_ = nullptr;
  std::string name_;
  std::unique_ptr<QSocketNotifier> notifier_;
  std::function<void()> gone_;
  std::vector<std::function<void(const xcb_generic_event_t&)>> x11Handlers_;
};

}  // namespace chronavia::qt
