// The zone file the C library reads local time from, as the zone watch finds it.
#include <gtest/gtest.h>

#include <string>

#include "platform/qt/zone_watch.h"

namespace chronavia::qt {
namespace {

struct ZoneCase {
  const char* name;
  const char* tz;     // nullptr: unset
  const char* tzdir;  // nullptr: unset
  // Empty where no file stands behind the zone: an empty TZ or a POSIX rule such as
  // "CET-1CEST,M3.5.0,M10.5.0/3".
  std::string file;
};

class ZoneFileTest : public testing::TestWithParam<ZoneCase> {};

TEST_P(ZoneFileTest, IsTheOneTheCLibraryReads) {
  EXPECT_EQ(ZoneFile(GetParam().tz, GetParam().tzdir), GetParam().file);
}

// A leading colon is dropped, an absolute path stays as it is, and a name is joined to the
// directory: "Berlin" under "/usr/share/zoneinfo/Europe" gives
// "/usr/share/zoneinfo/Europe/Berlin". An empty tzdir counts as unset, as NameAfterAColon shows.
// The case names end up in the test names, so each must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Table, ZoneFileTest,
    testing::Values(ZoneCase{"Unset", nullptr, nullptr, "/etc/localtime"},
                    ZoneCase{"EmptyIsUtc", "", nullptr, ""},
                    ZoneCase{"Path", "/tmp/zone", nullptr, "/tmp/zone"},
                    ZoneCase{"PathAfterAColon", ":/tmp/zone", nullptr, "/tmp/zone"},
                    ZoneCase{"Name", "Europe/Berlin", nullptr, "/usr/share/zoneinfo/Europe/Berlin"},
                    ZoneCase{"NameAfterAColon", ":UTC", "", "/usr/share/zoneinfo/UTC"},
                    ZoneCase{"NameUnderTzdir", "Berlin", "/usr/share/zoneinfo/Europe",
                             "/usr/share/zoneinfo/Europe/Berlin"},
                    ZoneCase{"RuleWithoutAFile", "CET-1CEST,M3.5.0,M10.5.0/3", nullptr, ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace chronavia::qt
