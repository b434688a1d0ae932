#include "platform/qt/zone_watch.h"

#include <array>
#include <climits>
#include <cstdlib>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#include "platform/qt/local_zone.h"

namespace chronavia::qt {

namespace {

// As many links as the kernel follows in one path.
constexpr std::size_t kMostLinks = 40;

// The events on a folder that change what a name in it stands for, or the file's contents.
constexpr std::uint32_t kNameChanges =
    IN_CLOSE_WRITE | IN_MOVED_TO | IN_MOVED_FROM | IN_CREATE | IN_DELETE;

bool Readable(const std::string& path) { return access(path.c_str(), R_OK) == 0; }

std::string FolderOf(const std::string& path) {
  const std::string::size_type slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) { return path.substr(path.rfind('/') + 1); }

std::optional<std::string> LinkTarget(const std::string& path) {
  std::array<char, PATH_MAX> target{};
  const ssize_t length = readlink(path.c_str(), target.data(), target.size());
  if (length <= 0 || static_cast<std::size_t>(length) == target.size()) return std::nullopt;
  return std::string(target.data(), static_cast<std::size_t>(length));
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

std::vector<std::string> ZoneChain(const std::string& file) {
  std::vector<std::string> chain;
  if (file.empty()) return chain;
  std::string path = file;
  for (;;) {
    for (const std::string& seen : chain) {
      if (seen == path) return chain;
    }
    chain.push_back(path);
    if (chain.size() > kMostLinks) return chain;
    const std::optional<std::string> target = LinkTarget(path);
    if (!target) return chain;
    path = target->front() == '/' ? *target : FolderOf(path) + "/" + *target;
  }
}

ZoneWatch::ZoneWatch(std::function<void()> changed)
    : changed_(std::move(changed)), file_(ZoneFile(std::getenv("TZ"), std::getenv("TZDIR"))) {
  if (file_.empty()) return;
  inotify_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (inotify_ < 0) return;
  WatchChain();
  ready_.emplace(inotify_, QSocketNotifier::Read);
  QObject::connect(&*ready_, &QSocketNotifier::activated, [this] { Ready(); });
}

ZoneWatch::~ZoneWatch() {
  // The notifier goes before the descriptor that it listens on is closed.
  ready_.reset();
  if (inotify_ >= 0) close(inotify_);
}

void ZoneWatch::WatchChain() {
  for (const auto& [watch, names] : names_) inotify_rm_watch(inotify_, watch);
  names_.clear();
  // The folders, not the files: a replaced file (or link) is a new one, which a watch on the
  // old one would never see. A folder that is not there (yet) is left out.
  for (const std::string& path : ZoneChain(file_)) {
    const int watch = inotify_add_watch(inotify_, FolderOf(path).c_str(), kNameChanges);
    if (watch >= 0) names_[watch].insert(NameOf(path));
  }
}

void ZoneWatch::Ready() {
  alignas(inotify_event) std::array<char, 4096> events{};
  bool ours = false;
  for (;;) {
    const ssize_t length = read(inotify_, events.data(), events.size());
    if (length <= 0) break;
    for (ssize_t at = 0; at < length;) {
      const auto* event = reinterpret_cast<const inotify_event*>(events.data() + at);
      const auto names = names_.find(event->wd);
      if (event->len > 0 && names != names_.end() && names->second.contains(event->name)) {
        ours = true;
      }
      at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
    }
  }
  if (!ours) return;
  // A link pointed elsewhere leads through other folders now.
  WatchChain();
  ReadZoneAgain();
  changed_();
}

}  // namespace chronavia::qt
