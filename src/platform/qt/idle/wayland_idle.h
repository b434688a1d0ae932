#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/qt/idle/idle_source.h"

struct ext_idle_notification_v1;
struct ext_idle_notifier_v1;
struct org_kde_kwin_idle;
struct org_kde_kwin_idle_timeout;
struct wl_registry;
struct wl_seat;

namespace chronavia::qt {

class SessionDisplay;

// The compositor's own idle time on its first seat: ext-idle-notify-v1 where it offers that,
// else KDE's idle protocol. The compositor counts it, and holds it back while a client
// inhibits idling.
class WaylandIdle final : public IdleSource {
 public:
  // Null where the compositor offers neither protocol, or no seat; error then says why.
  static std::unique_ptr<WaylandIdle> Open(SessionDisplay& display, std::chrono::milliseconds after,
                                           IdleEvents events, std::string& error);
  ~WaylandIdle() override;

  void Restart() override;

  // From the protocols' listeners.
  void Global(wl_registry* registry, std::uint32_t name, const char* interface);
  void Idled();
  void Resumed();

 private:
  WaylandIdle(SessionDisplay& display, std::chrono::milliseconds after, IdleEvents events)
      : display_(display), after_(after), events_(std::move(events)) {}
  void Destroy();

  SessionDisplay& display_;
  std::chrono::milliseconds after_;
  IdleEvents events_;
  wl_registry* registry_ = nullptr;
  wl_seat* seat_ = nullptr;
  ext_idle_notifier_v1* notifier_ = nullptr;
  org_kde_kwin_idle* kdeIdle_ = nullptr;
  // The one that counts now: a notification, or KDE's timeout.
  ext_idle_notification_v1* notification_ = nullptr;
  org_kde_kwin_idle_timeout* timeout_ = nullptr;
};

}  // namespace chronavia::qt
