#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "backend_hooks.h"
#include "platform/win32/dib_bitmap.h"
#include "platform/win32/image_paint.h"

namespace chronavia {

std::unique_ptr<CanvasSurface> MakeBitmap(std::int32_t width, std::int32_t height,
                                          std::int32_t pixelsPerInch) {
  return std::make_unique<win32::DibBitmap>(width, height, pixelsPerInch);
}

TColor PixelOf(const CanvasSurface& bitmap, std::int32_t x, std::int32_t y) {
  const std::uint32_t pixel = static_cast<const win32::DibBitmap&>(bitmap).Pixel(x, y);
  // The DIB holds 0x00RRGGBB.
  return ((pixel >> 16) & 0xFF) | (pixel & 0xFF00) | ((pixel & 0xFF) << 16);
}

namespace {

// A real window at the screen's top-left corner, painted as the saver's window is: WM_PAINT
// puts the bitmap, a put invalidates the parts, and the window is read back from its DC.
class WindowScreen final : public PartsScreen {
 public:
  WindowScreen(std::int32_t width, std::int32_t height) : shown_(width, height, 96) {
    static const bool registered = [] {
      WNDCLASSW windowClass{};
      windowClass.lpfnWndProc = &Answer;
      windowClass.hInstance = GetModuleHandleW(nullptr);
      windowClass.lpszClassName = L"PartsScreen";
      return RegisterClassW(&windowClass) != 0;
    }();
    if (!registered) return;
    window_ = CreateWindowExW(0, L"PartsScreen", L"", WS_POPUP | WS_VISIBLE, 0, 0, width, height,
                              nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    // A colour of its own until the first put, and nothing left to paint: only puts paint.
    HDC dc = GetDC(window_);
    const RECT all{0, 0, width, height};
    HBRUSH unput = CreateSolidBrush(RGB(0x12, 0x34, 0x56));
    FillRect(dc, &all, unput);
    DeleteObject(unput);
    ReleaseDC(window_, dc);
    ValidateRect(window_, nullptr);
  }
  ~WindowScreen() override {
    if (window_) DestroyWindow(window_);
  }
  WindowScreen(const WindowScreen&) = delete;
  WindowScreen& operator=(const WindowScreen&) = delete;

  void Put(const CanvasSurface& bitmap, const std::vector<TRect>& parts) override {
    if (!window_) return;  // then the screen shows none of the frame
    const auto* dib = static_cast<const win32::DibBitmap*>(&bitmap);
    SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(dib));
    win32::RepaintNow(window_, parts);
  }
  PixelView Shown() override {
    if (window_) {
      HDC dc = GetDC(window_);
      BitBlt(shown_.Dc(), 0, 0, shown_.Width(), shown_.Height(), dc, 0, 0, SRCCOPY);
      ReleaseDC(window_, dc);
    }
    return shown_.Pixels();
  }

 private:
  static LRESULT CALLBACK Answer(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
      case WM_ERASEBKGND:
        return 1;
      case WM_PAINT:
        win32::PaintImage(window, reinterpret_cast<const win32::DibBitmap*>(
                                      GetWindowLongPtrW(window, GWLP_USERDATA)));
        return 0;
      default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
  }

  win32::DibBitmap shown_;
  HWND window_ = nullptr;
};

}  // namespace

std::unique_ptr<PartsScreen> MakeScreen(std::int32_t width, std::int32_t height) {
  return std::make_unique<WindowScreen>(width, height);
}

}  // namespace chronavia
