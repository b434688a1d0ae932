/*
 * Builds the option part of a usage text. OptionRows picks the table entries that a program reads
 * and joins name, placeholder and help; UsageRow then sets each pair in two columns. Widths are
 * counted in bytes, so text outside ASCII would wrap early.
 */
#include "cli/usage_rows.h"

#include <cstddef>

namespace chronavia {

namespace {

constexpr std::size_t kIndent = 2;
constexpr std::size_t kHelpColumn = 25;
constexpr std::size_t kWidth = 79;

// Whether the usage says what the value may be behind the help; a face's placeholder names
// every face already, and any file will do.
bool ShowsValidValues(ValueKind kind) {
  return kind != ValueKind::None && kind != ValueKind::Face && kind != ValueKind::File;
}

}  // namespace

std::string UsageRow(std::string_view left, std::string_view help) {
  std::string row(kIndent, ' ');
  row += left;
  std::size_t column = row.size();
  const auto newLine = [&] {
    row += '\n';
    row.append(kHelpColumn, ' ');
    column = kHelpColumn;
  };
  // At least two blanks must part the columns: a left of 21 characters ends at column 23 and stays
  // on the line, one of 22 ends at 24 and pushes the help down.
  if (column + 2 > kHelpColumn) {
    newLine();
  } else {
    row.append(kHelpColumn - column, ' ');
    column = kHelpColumn;
  }
  bool first = true;
  while (!help.empty()) {
    const std::size_t end = help.find(' ');
    const std::string_view word = help.substr(0, end);
    help.remove_prefix(end == std::string_view::npos ? help.size() : end + 1);
    // The first word never wraps, so a word too long for the line cannot leave an empty row before
    // it.
    if (!first && column + 1 + word.size() > kWidth) {
      newLine();
    } else if (!first) {
      row += ' ';
      ++column;
    }
    row += word;
    column += word.size();
    first = false;
  }
  return row + '\n';
}

std::string OptionRows(Program program, OptionGroup group) {
  std::string rows;
  for (const OptionSpec& spec : OptionTable()) {
    if (spec.Group != group || spec.Alias || !ReadBy(spec, program)) continue;
    std::string left(spec.Name);
    if (const std::string placeholder = ValuePlaceholder(spec.Value, program);
        !placeholder.empty()) {
      left += ' ' + placeholder;
    }
    std::string help(program == Program::Snapshot && !spec.SnapshotHelp.empty() ? spec.SnapshotHelp
                                                                                : spec.Help);
    if (ShowsValidValues(spec.Value)) help += " (" + ValidValues(spec.Value, program) + ")";
    rows += UsageRow(left, help);
  }
  return rows;
}

}  // namespace chronavia
