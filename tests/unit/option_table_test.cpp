#include "cli/option_table.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>

#include "app/usage.h"
#include "idle/idle_options.h"
#include "snapshot/snapshot_options.h"

namespace chronavia {
namespace {

constexpr Program kPrograms[] = {Program::Saver, Program::Snapshot, Program::Idle};

std::string UsageOf(Program program) {
  switch (program) {
    case Program::Saver:
      return UsageText();
    case Program::Snapshot:
      return SnapshotUsage();
    case Program::Idle:
      return IdleUsage();
  }
  return {};
}

// The text with each line break and the indent behind it as one blank.
std::string Unwrapped(const std::string& text) {
  std::string joined;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\n') {
      joined += text[i];
      continue;
    }
    joined += ' ';
    while (i + 1 < text.size() && text[i + 1] == ' ') ++i;
  }
  return joined;
}

// One meaning per name: a name stands once in the table, for both programs where both read
// it, and each row is some program's.
TEST(OptionTableTest, EachNameOnceAndReadBySomeProgram) {
  std::set<std::string_view> names;
  for (const OptionSpec& spec : OptionTable()) {
    EXPECT_TRUE(names.insert(spec.Name).second) << spec.Name;
    EXPECT_TRUE(spec.Saver || spec.Snapshot || spec.Idle) << spec.Name;
    for (const Program program : kPrograms) {
      EXPECT_EQ(FindOption(program, spec.Name), ReadBy(spec, program) ? &spec : nullptr)
          << spec.Name;
    }
  }
  EXPECT_EQ(FindOption(Program::Saver, "--face=digital"), nullptr);
}

// An alias reads as the option it stands for, in the programs that read that one.
TEST(OptionTableTest, AnAliasStandsForAnOptionOfItsProgram) {
  for (const OptionSpec& alias : OptionTable()) {
    if (!alias.Alias) continue;
    bool found = false;
    for (const OptionSpec& spec : OptionTable()) {
      if (spec.Alias || spec.Id != alias.Id) continue;
      found = true;
      EXPECT_EQ(spec.Value, alias.Value) << alias.Name;
      EXPECT_TRUE(!alias.Saver || spec.Saver) << alias.Name;
      EXPECT_TRUE(!alias.Snapshot || spec.Snapshot) << alias.Name;
    }
    EXPECT_TRUE(found) << alias.Name;
  }
}

// Each program's usage names each of its options with its value, no other program's, and
// what each value may be.
TEST(OptionTableTest, TheUsageListsEachOptionOfItsProgram) {
  for (const Program program : kPrograms) {
    const std::string usage = UsageOf(program);
    std::set<std::string> rows;
    std::istringstream lines(usage);
    for (std::string line; std::getline(lines, line);) {
      if (line.starts_with("  -")) rows.insert(line.substr(2, line.find("  ", 2) - 2));
    }
    for (const OptionSpec& spec : OptionTable()) {
      std::string row(spec.Name);
      if (const std::string value = ValuePlaceholder(spec.Value, program); !value.empty()) {
        row += " " + value;
      }
      const bool listed = ReadBy(spec, program) && !spec.Alias;
      EXPECT_EQ(rows.count(row), listed ? 1u : 0u) << ProgramName(program) << ": " << row;
      if (listed && spec.Value != ValueKind::None && spec.Value != ValueKind::Face &&
          spec.Value != ValueKind::File) {
        EXPECT_NE(Unwrapped(usage).find(ValidValues(spec.Value, program)), std::string::npos)
            << ProgramName(program) << ": " << row;
      }
    }
  }
}

struct FaceCase {
  const char* text;
  std::optional<FaceName> saver;
  std::optional<FaceName> snapshot;
};

class ReadFaceTest : public testing::TestWithParam<FaceCase> {};

TEST_P(ReadFaceTest, ByNameInEachProgram) {
  EXPECT_EQ(ReadFace(GetParam().text, Program::Saver), GetParam().saver);
  EXPECT_EQ(ReadFace(GetParam().text, Program::Snapshot), GetParam().snapshot);
}

INSTANTIATE_TEST_SUITE_P(Table, ReadFaceTest,
                         testing::Values(FaceCase{"analog", FaceName::Analog, FaceName::Analog},
                                         FaceCase{"digital", FaceName::Digital, FaceName::Digital},
                                         // The preview's small clock is the snapshot's alone.
                                         FaceCase{"preview", std::nullopt, FaceName::Preview},
                                         FaceCase{"Digital", std::nullopt, std::nullopt},
                                         FaceCase{"", std::nullopt, std::nullopt}));

}  // namespace
}  // namespace chronavia
