#include "platform/qt/idle/x11_idle.h"

#include <xcb/sync.h>
#include <xcb/xcb.h>

#include <cstring>
#include <string_view>
#include <utility>

#include "platform/qt/idle/session_display.h"
#include "platform/qt/xcb_reply.h"

namespace chronavia::qt {

namespace {

xcb_sync_int64_t Int64(std::int64_t value) {
  return {static_cast<std::int32_t>(value >> 32), static_cast<std::uint32_t>(value)};
}

std::int64_t Value(const xcb_sync_int64_t& value) {
  return (static_cast<std::int64_t>(value.hi) << 32) | value.lo;
}

}  // namespace

std::unique_ptr<X11Idle> X11Idle::Open(SessionDisplay& display, std::chrono::milliseconds after,
                                       IdleEvents events, std::string& error) {
  xcb_connection_t* connection = display.X11();
  const xcb_query_extension_reply_t* sync = xcb_get_extension_data(connection, &xcb_sync_id);
  const XcbReply<xcb_sync_initialize_reply_t> version{xcb_sync_initialize_reply(
      connection, xcb_sync_initialize(connection, XCB_SYNC_MAJOR_VERSION, XCB_SYNC_MINOR_VERSION),
      nullptr)};
  if (!sync || !sync->present || !version) {
    error = "the X server has no SYNC extension, which tells its idle time";
    return nullptr;
  }
  std::unique_ptr<X11Idle> idle(new X11Idle(display, after, std::move(events)));
  idle->firstEvent_ = sync->first_event;
  const XcbReply<xcb_sync_list_system_counters_reply_t> counters{
      xcb_sync_list_system_counters_reply(connection, xcb_sync_list_system_counters(connection),
                                          nullptr)};
  if (counters) {
    // Read by hand: xcb's systemcounter struct is padded to 16 bytes, its record on the wire
    // is 14 (id, resolution, name length) and the name, padded to 4.
    const auto* record = reinterpret_cast<const std::uint8_t*>(
        xcb_sync_list_system_counters_counters_iterator(counters.get()).data);
    const auto* const end = reinterpret_cast<const std::uint8_t*>(counters.get()) +
                            sizeof(xcb_sync_list_system_counters_reply_t) + counters->length * 4;
    for (std::uint32_t i = 0; i < counters->counters_len && record + 14 <= end; ++i) {
      std::uint32_t id = 0;
      std::uint16_t length = 0;
      std::memcpy(&id, record, 4);
      std::memcpy(&length, record + 12, 2);
      if (record + 14 + length > end) break;
      const std::string_view name(reinterpret_cast<const char*>(record + 14), length);
      if (name == "IDLETIME") idle->counter_ = id;
      record += (14 + length + 3) / 4 * 4;
    }
  }
  if (idle->counter_ == 0) {
    error = "the X server has no IDLETIME counter, which tells its idle time";
    return nullptr;
  }
  X11Idle* self = idle.get();
  display.OnX11Event([self](const xcb_generic_event_t& event) {
    if ((event.response_type & 0x7f) != self->firstEvent_ + XCB_SYNC_ALARM_NOTIFY) return;
    const auto& notify = reinterpret_cast<const xcb_sync_alarm_notify_event_t&>(event);
    if (notify.state != XCB_SYNC_ALARMSTATE_DESTROYED) self->Event(notify.alarm);
  });
  // Rising through the idle time fires it in every period without input, and never while
  // input comes.
  idle->idle_ = idle->Alarm(0, after.count(), true, false);
  // The idle time before the start does not count: that alarm waits for input first.
  idle->Restart();
  return idle;
}

X11Idle::~X11Idle() {
  xcb_connection_t* connection = display_.X11();
  for (const std::uint32_t alarm : {idle_, restart_, active_}) {
    if (alarm) xcb_sync_destroy_alarm(connection, alarm);
  }
  xcb_flush(connection);
}

std::uint32_t X11Idle::Alarm(std::uint32_t alarm, std::int64_t value, bool rising, bool once) {
  xcb_connection_t* connection = display_.X11();
  const xcb_sync_int64_t threshold = Int64(value);
  const xcb_sync_int64_t delta = Int64(0);
  // A comparison with no step goes inactive once it fired; a transition stays.
  const std::uint32_t test = once ? (rising ? XCB_SYNC_TESTTYPE_POSITIVE_COMPARISON
                                            : XCB_SYNC_TESTTYPE_NEGATIVE_COMPARISON)
                                  : (rising ? XCB_SYNC_TESTTYPE_POSITIVE_TRANSITION
                                            : XCB_SYNC_TESTTYPE_NEGATIVE_TRANSITION);
  const std::uint32_t mask = XCB_SYNC_CA_COUNTER | XCB_SYNC_CA_VALUE_TYPE | XCB_SYNC_CA_VALUE |
                             XCB_SYNC_CA_TEST_TYPE | XCB_SYNC_CA_DELTA | XCB_SYNC_CA_EVENTS;
  const std::uint32_t values[] = {counter_,
                                  XCB_SYNC_VALUETYPE_ABSOLUTE,
                                  static_cast<std::uint32_t>(threshold.hi),
                                  threshold.lo,
                                  test,
                                  static_cast<std::uint32_t>(delta.hi),
                                  delta.lo,
                                  1};
  if (alarm) {
    xcb_sync_change_alarm(connection, alarm, mask, values);
  } else {
    alarm = xcb_generate_id(connection);
    xcb_sync_create_alarm(connection, alarm, mask, values);
  }
  display_.Flush();
  return alarm;
}

void X11Idle::Event(std::uint32_t alarm) {
  if (alarm == idle_ || alarm == restart_) {
    // Input after this: the counter falls below a millisecond.
    active_ = Alarm(active_, 1, false, true);
    if (events_.Idle) events_.Idle();
  } else if (alarm == active_) {
    if (events_.Active) events_.Active();
  }
}

void X11Idle::Restart() {
  xcb_connection_t* connection = display_.X11();
  const XcbReply<xcb_sync_query_counter_reply_t> now{xcb_sync_query_counter_reply(
      connection, xcb_sync_query_counter(connection, counter_), nullptr)};
  if (!now) return;
  // The idle time already passed is not counted; input before the new end rises through the
  // plain alarm's time again, which fires as always.
  restart_ = Alarm(restart_, Value(now->counter_value) + after_.count(), true, true);
}

}  // namespace chronavia::qt
