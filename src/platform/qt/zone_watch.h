#pragma once

#include <QSocketNotifier>

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace chronavia::qt {

// The zone file the C library reads local time from: the one TZ names (a path, or a name
// under TZDIR or /usr/share/zoneinfo), else /etc/localtime. Empty where TZ names no file
// (empty: UTC; or a rule such as "CET-1CEST").
std::string ZoneFile(const char* tz, const char* tzdir);

// The paths the C library goes through to that file: the file itself, then the target of each
// link in turn, the last one no link (or not there). A relative target is taken from its
// link's folder; a loop ends where it comes round again.
std::vector<std::string> ZoneChain(const std::string& file);

// Tells when the zone changes: any file of the chain written or replaced (as a tzdata upgrade
// replaces the file /etc/localtime points to), or any link of it created, removed or pointed
// elsewhere (as `timedatectl set-timezone` does to /etc/localtime). The C library has read its
// zone again by then: its local time follows at once.
class ZoneWatch {
 public:
  explicit ZoneWatch(std::function<void()> changed);
  ~ZoneWatch();
  ZoneWatch(const ZoneWatch&) = delete;
  ZoneWatch& operator=(const ZoneWatch&) = delete;

 private:
  // Watches the folders of the chain as it stands now, each for the names of it there.
  void WatchChain();
  void Ready();

  std::function<void()> changed_;
  std::string file_;
  int inotify_ = -1;
  std::map<int, std::set<std::string>> names_;  // by watch
  std::optional<QSocketNotifier> ready_;
};

}  // namespace chronavia::qt
