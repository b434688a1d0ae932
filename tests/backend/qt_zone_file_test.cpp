// The zone file the C library reads local time from, and the links it goes through, as the
// zone watch finds them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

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

// A path is the file whether or not it is there yet: the C library reads it once it is.
INSTANTIATE_TEST_SUITE_P(
    Table, ZoneFileTest,
    testing::Values(ZoneCase{"Unset", nullptr, nullptr, "/etc/localtime"},
                    ZoneCase{"EmptyIsUtc", "", nullptr, ""},
                    ZoneCase{"PathNotThere", "/nonexistent/zone", nullptr, "/nonexistent/zone"},
                    ZoneCase{"PathAfterAColon", ":/usr/share/zoneinfo/UTC", nullptr,
                             "/usr/share/zoneinfo/UTC"},
                    ZoneCase{"Name", "Europe/Berlin", nullptr, "/usr/share/zoneinfo/Europe/Berlin"},
                    ZoneCase{"NameAfterAColon", ":UTC", "", "/usr/share/zoneinfo/UTC"},
                    ZoneCase{"NameUnderTzdir", "Berlin", "/usr/share/zoneinfo/Europe",
                             "/usr/share/zoneinfo/Europe/Berlin"},
                    ZoneCase{"NameNotThere", "Nowhere/Here", nullptr, ""},
                    ZoneCase{"RuleWithoutAFile", "CET-1CEST,M3.5.0,M10.5.0/3", nullptr, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// A folder of links: b/localtime -> current -> ../zones/utc, as a zone set by a link that
// points at another link.
class ZoneChainTest : public testing::Test {
 protected:
  void SetUp() override {
    root_ = std::filesystem::temp_directory_path() /
            ("chronavia-zone-chain-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root_ / "b");
    std::filesystem::create_directories(root_ / "zones");
    std::ofstream(root_ / "zones" / "utc") << "TZif";
    std::filesystem::create_symlink("../zones/utc", root_ / "b" / "current");
    std::filesystem::create_symlink("current", root_ / "b" / "localtime");
  }
  void TearDown() override { std::filesystem::remove_all(root_); }

  std::string At(const std::string& path) const { return (root_ / path).string(); }

  std::filesystem::path root_;
};

TEST_F(ZoneChainTest, FollowsEveryLinkToTheFile) {
  EXPECT_EQ(ZoneChain(At("b/localtime")),
            (std::vector<std::string>{At("b/localtime"), At("b/current"), At("b/../zones/utc")}));
}

TEST_F(ZoneChainTest, AnAbsoluteTargetStandsForItself) {
  std::filesystem::remove(root_ / "b" / "current");
  std::filesystem::create_symlink(root_ / "zones" / "berlin", root_ / "b" / "current");
  // Not there (yet): the last of the chain all the same, so that its creation is seen.
  EXPECT_EQ(ZoneChain(At("b/localtime")),
            (std::vector<std::string>{At("b/localtime"), At("b/current"), At("zones/berlin")}));
}

TEST_F(ZoneChainTest, ALoopEndsWhereItComesRound) {
  std::filesystem::remove(root_ / "b" / "current");
  std::filesystem::create_symlink("localtime", root_ / "b" / "current");
  EXPECT_EQ(ZoneChain(At("b/localtime")),
            (std::vector<std::string>{At("b/localtime"), At("b/current")}));
}

TEST(ZoneChainOfNothingTest, IsEmpty) { EXPECT_TRUE(ZoneChain("").empty()); }

}  // namespace
}  // namespace chronavia::qt
