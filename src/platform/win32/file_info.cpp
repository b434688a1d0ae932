/*
 * Reads facts about files from Windows and turns its UTF-16 text into UTF-8. The two lookups by
 * path give nullopt at the first step that fails, and both ask Windows for the needed size before
 * fetching text or version data.
 */
#include "platform/win32/file_info.h"

#include <windows.h>

#include <cstddef>
#include <vector>
#include <winver.h>

#include "platform/win32/text.h"

namespace chronavia::win32 {

std::string ModuleFilePath() {
  std::wstring path(MAX_PATH, L'\0');
  while (true) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    // A result equal to the buffer size means truncation, so 260 characters grow to 520 and so on.
    // A failed call returns 0 and ends the loop with an empty path.
    if (length < path.size()) {
      path.resize(length);
      return Utf8(path);
    }
    path.resize(path.size() * 2);  // truncated: try a larger buffer
  }
}

std::optional<std::string> LastWriteShortDate(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA attributes{};
  if (!GetFileAttributesExW(Wide(path).c_str(), GetFileExInfoStandard, &attributes)) {
    return std::nullopt;
  }
  FILETIME local{};
  SYSTEMTIME time{};
  // The conversion applies today's daylight-saving offset, not the one in force at the write.
  if (!FileTimeToLocalFileTime(&attributes.ftLastWriteTime, &local) ||
      !FileTimeToSystemTime(&local, &time)) {
    return std::nullopt;
  }
  const int length =
      GetDateFormatW(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &time, nullptr, nullptr, 0);
  if (length <= 0) return std::nullopt;
  std::wstring date(static_cast<std::size_t>(length), L'\0');
  if (GetDateFormatW(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &time, nullptr, date.data(), length) <=
      0) {
    return std::nullopt;
  }
  // length counts the null: a ten-character date gives 11, cut back to 10.
  date.resize(static_cast<std::size_t>(length) - 1);  // the terminating null
  return Utf8(date);
}

std::optional<FileVersionParts> FixedFileVersion(const std::string& path) {
  const std::wstring widePath = Wide(path);
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeW(widePath.c_str(), &ignored);
  if (size == 0) return std::nullopt;
  std::vector<unsigned char> data(size);
  if (!GetFileVersionInfoW(widePath.c_str(), 0, size, data.data())) return std::nullopt;
  void* value = nullptr;
  UINT length = 0;
  if (!VerQueryValueW(data.data(), L"\\", &value, &length) || !value ||
      length < sizeof(VS_FIXEDFILEINFO)) {
    return std::nullopt;
  }
  const auto* info = static_cast<const VS_FIXEDFILEINFO*>(value);
  // info points into data, so the parts are copied out here. Each DWORD packs two: 0x00020005
  // gives 2 and 5.
  return FileVersionParts{HIWORD(info->dwFileVersionMS), LOWORD(info->dwFileVersionMS),
                          HIWORD(info->dwFileVersionLS), LOWORD(info->dwFileVersionLS)};
}

}  // namespace chronavia::win32
