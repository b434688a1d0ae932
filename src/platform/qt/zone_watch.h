#pragma once

#include <QSocketNotifier>

#include <functional>
#include <optional>
#include <string>

namespace chronavia::qt {

// The zone file the C library reads local time from: the one TZ names (a path, or a name
// under TZDIR or /usr/share/zoneinfo), else /etc/localtime. Empty where TZ names no file
// (empty: UTC; or a rule such as "CET-1CEST").
std::string ZoneFile(const char* tz, const char* tzdir);

// Tells when that file is replaced or written, as `timedatectl set-timezone` replaces
// /etc/localtime, after the C library has read the zone again: its local time follows at once.
class ZoneWatch {
 public:
  explicit ZoneWatch(std::function<void()> changed);
  ~ZoneWatch();
  ZoneWatch(const ZoneWatch&) = delete;
  ZoneWatch& operator=(const ZoneWatch&) = delete;

 private:
  void Ready();

  std::function<void()> changed_;
  std::string name_;  // the zone file's name in the folder watched
  int inotify_ = -1;
  std::optional<QSocketNotifier> ready_;
};

}  // namespace chronavia::qt
