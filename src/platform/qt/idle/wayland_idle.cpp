/*
 * Reports idling and resumed input as the Wayland compositor counts them. Open binds the globals
 * through Global during one roundtrip, then lets Restart create the object that does the counting.
 * The listener functions get the WaylandIdle as their data pointer and hand events to Idled and
 * Resumed, which run the caller's callbacks. That pointer is raw, so Destroy has to end the
 * counting object before the WaylandIdle goes.
 */
#include "platform/qt/idle/wayland_idle.h"

#include <cstring>
#include <utility>
#include <wayland-client.h>

#include "ext-idle-notify-v1-client-protocol.h"
#if CHRONAVIA_KDE_IDLE
#include "idle-client-protocol.h"
#endif
#include "platform/qt/idle/session_display.h"

namespace chronavia::qt {

namespace {

void OnGlobal(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
              std::uint32_t) {
  static_cast<WaylandIdle*>(data)->Global(registry, name, interface);
}

// The listener table needs an entry for this event too: libwayland aborts on a null one.
void OnGlobalRemove(void*, wl_registry*, std::uint32_t) {}

const wl_registry_listener kRegistry = {&OnGlobal, &OnGlobalRemove};

void OnIdled(void* data, ext_idle_notification_v1*) { static_cast<WaylandIdle*>(data)->Idled(); }
void OnResumed(void* data, ext_idle_notification_v1*) {
  static_cast<WaylandIdle*>(data)->Resumed();
}
const ext_idle_notification_v1_listener kNotification = {&OnIdled, &OnResumed};

#if CHRONAVIA_KDE_IDLE
void OnKdeIdle(void* data, org_kde_kwin_idle_timeout*) { static_cast<WaylandIdle*>(data)->Idled(); }
void OnKdeResumed(void* data, org_kde_kwin_idle_timeout*) {
  static_cast<WaylandIdle*>(data)->Resumed();
}
const org_kde_kwin_idle_timeout_listener kTimeout = {&OnKdeIdle, &OnKdeResumed};
#endif

}  // namespace

std::unique_ptr<WaylandIdle> WaylandIdle::Open(SessionDisplay& display,
                                               std::chrono::milliseconds after, IdleEvents events,
                                               std::string& error) {
  std::unique_ptr<WaylandIdle> idle(new WaylandIdle(display, after, std::move(events)));
  // Nothing else listens yet: the globals are read here, before the event loop runs.
  idle->registry_ = wl_display_get_registry(display.Wayland());
  wl_registry_add_listener(idle->registry_, &kRegistry, idle.get());
  // Global runs inside this call, ahead of the checks below. On a failure here or there, the
  // destructor releases whatever was bound by then.
  if (wl_display_roundtrip(display.Wayland()) < 0) {
    error = "the Wayland display ended";
    return nullptr;
  }
  // Without CHRONAVIA_KDE_IDLE kdeIdle_ stays null, so ext-idle-notify-v1 is required. Restart
  // relies on this check and the seat's, as it tests neither kdeIdle_ nor seat_ itself.
  if (!idle->notifier_ && !idle->kdeIdle_) {
    error = "the compositor offers no ext-idle-notify-v1 or org_kde_kwin_idle";
    return nullptr;
  }
  if (!idle->seat_) {
    error = "the compositor offers no seat";
    return nullptr;
  }
  idle->Restart();
  return idle;
}

void WaylandIdle::Global(wl_registry* registry, std::uint32_t name, const char* interface) {
  // The null test keeps the first seat; binding another would lose its pointer.
  if (std::strcmp(interface, wl_seat_interface.name) == 0 && !seat_) {
    seat_ = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
  } else if (std::strcmp(interface, ext_idle_notifier_v1_interface.name) == 0 && !notifier_) {
    notifier_ = static_cast<ext_idle_notifier_v1*>(
        wl_registry_bind(registry, name, &ext_idle_notifier_v1_interface, 1));
  }
#if CHRONAVIA_KDE_IDLE
  else if (std::strcmp(interface, org_kde_kwin_idle_interface.name) == 0 && !kdeIdle_) {
    kdeIdle_ = static_cast<org_kde_kwin_idle*>(
        wl_registry_bind(registry, name, &org_kde_kwin_idle_interface, 1));
  }
#endif
}

// Also runs for an object Open gave up on, hence the null tests. The counting object goes before
// the globals it was made from.
WaylandIdle::~WaylandIdle() {
  Destroy();
  if (notifier_) ext_idle_notifier_v1_destroy(notifier_);
#if CHRONAVIA_KDE_IDLE
  // KDE's idle global has no destructor request.
  if (kdeIdle_) org_kde_kwin_idle_destroy(kdeIdle_);
#endif
  if (seat_) wl_seat_destroy(seat_);
  if (registry_) wl_registry_destroy(registry_);
  display_.Flush();
}

void WaylandIdle::Destroy() {
  // exchange clears the pointer, so a second call does nothing.
  if (notification_) ext_idle_notification_v1_destroy(std::exchange(notification_, nullptr));
#if CHRONAVIA_KDE_IDLE
  if (timeout_) org_kde_kwin_idle_timeout_release(std::exchange(timeout_, nullptr));
#endif
}

void WaylandIdle::Restart() {
  // The compositor counts a notification's time from its creation: a new one starts afresh.
  Destroy();
  // Both protocols take unsigned 32-bit milliseconds: five minutes go out as 300000.
  const auto milliseconds = static_cast<std::uint32_t>(after_.count());
  // Where both globals were bound, ext-idle-notify-v1 wins, so one object counts at a time.
  if (notifier_) {
    notification_ = ext_idle_notifier_v1_get_idle_notification(notifier_, milliseconds, seat_);
    ext_idle_notification_v1_add_listener(notification_, &kNotification, this);
  }
#if CHRONAVIA_KDE_IDLE
  else {
    timeout_ = org_kde_kwin_idle_get_idle_timeout(kdeIdle_, seat_, milliseconds);
    org_kde_kwin_idle_timeout_add_listener(timeout_, &kTimeout, this);
  }
#endif
  display_.Flush();
}

void WaylandIdle::Idled() {
  if (events_.Idle) events_.Idle();
}

void WaylandIdle::Resumed() {
  if (events_.Active) events_.Active();
}

}  // namespace chronavia::qt
