/*
 * Watches the folder of the current zone file with inotify and, when an entry of that file's name
 * changes, makes the C library read the zone again before it calls changed_. Where no zone file is
 * found or inotify fails, there is no notifier and the callback never comes.
 */
#include "platform/qt/zone_watch.h"

#include <array>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <sys/inotify.h>
#include <unistd.h>
#include <utility>

namespace chronavia::qt {

namespace {

bool Readable(const std::string& path) { return access(path.c_str(), R_OK) == 0; }

// The C library reads its zone file again only when TZ names another zone than before.
void ReadZoneAgain() {
  if (const char* tz = std::getenv("TZ")) {
    // Copied first, since setenv may invalidate getenv's pointer; the detour over UTC0 makes tzset
    // see TZ change.
    const std::string named = tz;
    setenv("TZ", "UTC0", 1);
    tzset();
    setenv("TZ", named.c_str(), 1);
  }
  tzset();
}

}  // namespace

// ":Europe/Berlin" gives "/usr/share/zoneinfo/Europe/Berlin" if that is readable and tzdir is
// unset; a rule with no file of its name gives an empty string, so nothing is watched.
std::string ZoneFile(const char* tz, const char* tzdir) {
  if (tz == nullptr) return "/etc/localtime";
  if (*tz == ':') ++tz;
  if (*tz == '\0') return {};
  if (*tz == '/') return tz;
  const std::string named =
      std::string(tzdir != nullptr && *tzdir != '\0' ? tzdir : "/usr/share/zoneinfo") + "/" + tz;
  return Readable(named) ? named : std::string{};
}

ZoneWatch::ZoneWatch(std::function<void()> changed) : changed_(std::move(changed)) {
  const std::string file = ZoneFile(std::getenv("TZ"), std::getenv("TZDIR"));
  const std::string::size_type slash = file.rfind('/');
  if (slash == std::string::npos) return;
  inotify_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (inotify_ < 0) return;
  // The folder, not the file: a replaced file (or link) is a new one, which a watch on the
  // old one would never see.
  const std::string folder = slash == 0 ? "/" : file.substr(0, slash);
  if (inotify_add_watch(inotify_, folder.c_str(),
                        IN_CLOSE_WRITE | IN_MOVED_TO | IN_CREATE | IN_DELETE) < 0) {
    close(inotify_);
    inotify_ = -1;
    return;
  }
  name_ = file.substr(slash + 1);
  ready_.emplace(inotify_, QSocketNotifier::Read);
  QObject::connect(&*ready_, &QSocketNotifier::activated, [this] { Ready(); });
}

ZoneWatch::~ZoneWatch() {
  // The notifier goes before the descriptor that it listens on is closed.
  ready_.reset();
  if (inotify_ >= 0) close(inotify_);
}

// Reads until nothing is left, so a burst of events leads to one callback. A record is the header
// plus len bytes of NUL-padded name, hence the step.
void ZoneWatch::Ready() {
  alignas(inotify_event) std::array<char, 4096> events{};
  bool ours = false;
  for (;;) {
    const ssize_t length = read(inotify_, events.data(), events.size());
    if (length <= 0) break;
    for (ssize_t at = 0; at < length;) {
      const auto* event = reinterpret_cast<const inotify_event*>(events.data() + at);
      if (event->len > 0 && std::strcmp(event->name, name_.c_str()) == 0) ours = true;
      at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
    }
  }
  if (!ours) return;
  ReadZoneAgain();
  changed_();
}

}  // namespace chronavia::qt
