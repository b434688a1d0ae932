#pragma once

#include <optional>
#include <string>

#include "dialog/info_texts.h"

namespace chronavia::win32 {

// The path of the running program, UTF-8.
std::string ModuleFilePath();

// The file's last-write date in local time, in the user's short date format; nullopt when any
// step fails.
std::optional<std::string> LastWriteShortDate(const std::string& path);

// The fixed file version of the file's version resource; nullopt when there is none.
std::optional<FileVersionParts> FixedFileVersion(const std::string& path);

}  // namespace chronavia::win32
