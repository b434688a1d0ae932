// Another program's hidden application window, for the end-to-end tests under Wine: a
// top-level "TApplication" window with the given caption. Prints its handle; on stdin, the line
// "state" prints whether it is visible and the foreground window; ends at the end of stdin.
//   app_window_helper.exe CAPTION
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <iostream>
#include <string>
#include <thread>

#include "platform/win32/text.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: app_window_helper.exe CAPTION\n");
    return 2;
  }
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = DefWindowProcW;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.lpszClassName = L"TApplication";
  RegisterClassW(&windowClass);
  HWND window = CreateWindowExW(0, L"TApplication", chronavia::win32::Wide(argv[1]).c_str(),
                                WS_OVERLAPPEDWINDOW, 100, 100, 300, 200, nullptr, nullptr,
                                GetModuleHandleW(nullptr), nullptr);
  std::printf("%llu\n", static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(window)));
  std::fflush(stdout);

  // Messages keep flowing while stdin is read on another thread.
  const DWORD mainThread = GetCurrentThreadId();
  std::thread reader([&] {
    for (std::string line; std::getline(std::cin, line);) {
      if (line == "state") {
        std::printf("visible=%d foreground=%d\n", IsWindowVisible(window) ? 1 : 0,
                    GetForegroundWindow() == window ? 1 : 0);
        std::fflush(stdout);
      }
    }
    PostThreadMessageW(mainThread, WM_QUIT, 0, 0);
  });
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  reader.join();
  return 0;
}
