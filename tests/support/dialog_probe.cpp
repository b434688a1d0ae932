// dialog_probe "<caption>": the places and texts of a top-level window and of all its
// descendants, as JSON on stdout. Exits with 1 when no window has that caption.
#include <windows.h>

#include <cstdio>
#include <fcntl.h>
#include <io.h>
#include <shellapi.h>
#include <string>

#include "platform/win32/text.h"

namespace {

using chronavia::win32::Utf8;

std::string Quoted(const std::wstring& text) {
  std::string out = "\"";
  for (const char c : Utf8(text)) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
      out += escaped;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

std::wstring WindowText(HWND window) {
  // One more for the terminating NUL; the resize then cuts the text to the characters really
  // copied, none if there are none.
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(
      static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

// Screen coordinates as left, top, right, bottom, not a width and height.
std::string Rect(HWND window) {
  RECT rect{};
  GetWindowRect(window, &rect);
  char text[64];
  std::snprintf(text, sizeof text, "[%ld, %ld, %ld, %ld]", rect.left, rect.top, rect.right,
                rect.bottom);
  return text;
}

// Called once for each descendant; the list is the string that main passes through LPARAM. The
// comma goes in front of all entries but the first, and TRUE keeps the enumeration going.
BOOL CALLBACK AddControl(HWND control, LPARAM list) {
  auto& controls = *reinterpret_cast<std::string*>(list);
  wchar_t className[256] = {};
  GetClassNameW(control, className, 256);
  if (!controls.empty()) controls += ",\n";
  controls += "    {\"class\": " + Quoted(className) +
              ", \"text\": " + Quoted(WindowText(control)) + ", \"rect\": " + Rect(control) + "}";
  return TRUE;
}

}  // namespace

int main() {
  int count = 0;
  // The wide command line keeps captions that the ANSI argv could not hold.
  wchar_t** args = CommandLineToArgvW(GetCommandLineW(), &count);
  if (!args || count != 2) {
    std::fputs("usage: dialog_probe <window caption>\n", stderr);
    return 2;
  }
  const HWND window = FindWindowW(nullptr, args[1]);
  if (!window) {
    std::fputs("window not found\n", stderr);
    return 1;
  }
  std::string controls;
  EnumChildWindows(window, AddControl, reinterpret_cast<LPARAM>(&controls));
  // A client rectangle starts at 0, 0, so right and bottom are its width and height.
  RECT client{};
  GetClientRect(window, &client);
  char size[32];
  std::snprintf(size, sizeof size, "[%ld, %ld]", client.right, client.bottom);
  std::string json = "{\n  \"caption\": " + Quoted(WindowText(window));
  json += ",\n  \"window\": " + Rect(window);
  json += ",\n  \"client\": " + std::string(size);
  json += ",\n  \"controls\": [\n" + controls + "\n  ]\n}\n";
  _setmode(_fileno(stdout), _O_BINARY);  // no CR before each LF
  std::fwrite(json.data(), 1, json.size(), stdout);
  LocalFree(args);
  return 0;
}
