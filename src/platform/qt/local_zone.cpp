#include "platform/qt/local_zone.h"

#include <cstdlib>
#include <ctime>
#include <string>

namespace chronavia::qt {

namespace {

std::string& ZoneEntry() {
  static std::string entry;
  return entry;
}

// Names a zone in no file: the C library forgets the file it read, and reads it whole on the
// next change of TZ.
char kUtcEntry[] = "TZ=UTC0";

}  // namespace

void PrepareZoneReading() {
  std::string& entry = ZoneEntry();
  if (!entry.empty()) return;
  const char* tz = std::getenv("TZ");
  entry = std::string("TZ=") + (tz != nullptr ? tz : ":/etc/localtime");
  putenv(entry.data());
  tzset();
}

void ReadZoneAgain() {
  std::string& entry = ZoneEntry();
  if (entry.empty()) {
    tzset();
    return;
  }
  putenv(kUtcEntry);
  tzset();
  putenv(entry.data());
  tzset();
}

}  // namespace chronavia::qt
