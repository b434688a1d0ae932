/*
 * Carries out on real controls what a separate form object asks for. The constructor creates the
 * window and its controls, then runs FormCreate; ShowMainForm runs TabSheet4Show before the window
 * appears. Clicks and activation become calls of form_'s handlers through call_, and form_, which
 * is given this object, can read and place the controls through getters and setters such as
 * LabelWidth and SetLabelText. labels_ follows the order of kInfoLabels, so one index links a
 * label's window, font and layout. Closing destroys the window, and WM_DESTROY ends the message
 * loop.
 */
#include "platform/win32/info_dialog.h"

#include <climits>
#include <commctrl.h>
#include <cstddef>
#include <shellapi.h>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/error_text.h"
#include "platform/application.h"
#include "platform/win32/file_info.h"
#include "platform/win32/text.h"

namespace chronavia::win32 {

namespace {

constexpr DWORD kStyle = WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
constexpr DWORD kExStyle = WS_EX_DLGMODALFRAME;
constexpr int kPageControl1Id = 100;
constexpr int kFirstLabelId = 101;

HMENU ControlId(int id) { return reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)); }

// Takes a positive height and passes it negated, which asks GDI for the character height without
// internal leading. The caller owns the font.
HFONT CreateLabelFont(std::string_view name, std::int32_t height, bool bold, bool underlined) {
  return CreateFontW(-height, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, FALSE, underlined, FALSE,
                     DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                     DEFAULT_PITCH | FF_DONTCARE, Wide(name).c_str());
}

void SetControlFont(HWND control, HFONT font) {
  SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
}

// Measures on a screen DC borrowed for the call; the old font goes back before the DC is released.
SIZE MeasureText(HFONT font, const std::wstring& text) {
  HDC dc = GetDC(nullptr);
  const HGDIOBJ oldFont = SelectObject(dc, font);
  SIZE size{};
  GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
  if (text.empty()) {
    // An empty label still keeps the height of a line.
    SIZE space{};
    GetTextExtentPoint32W(dc, L" ", 1, &space);
    size.cy = space.cy;
  }
  SelectObject(dc, oldFont);
  ReleaseDC(nullptr, dc);
  return size;
}

std::size_t IndexOf(InfoLabel label) {
  for (std::size_t i = 0; i < std::size(kInfoLabels); ++i) {
    if (kInfoLabels[i].Label == label) return i;
  }
  return 0;  // every label has a layout entry
}

}  // namespace

InfoDialogWin32::InfoDialogWin32(Application& app, Toption& options)
    : app_(app), form_(options, *this) {
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_TAB_CLASSES};
  InitCommonControlsEx(&controls);
  RegisterWindowClass(L"TForm2", reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
  RECT bounds{0, 0, kInfoClientWidth, kInfoClientHeight};
  AdjustWindowRectEx(&bounds, kStyle, FALSE, kExStyle);
  OffsetRect(&bounds, -bounds.left, -bounds.top);
  Create(kExStyle, L"TForm2", Wide(kInfoCaption).c_str(), kStyle, bounds, nullptr);
  // Handlers can set label texts at once, so the controls must exist before the first one runs.
  CreateControls();
  call_([this] { form_.FormCreate(); });
}

// Children are destroyed along with their dialog, so without a handle only the fonts are left to
// free.
InfoDialogWin32::~InfoDialogWin32() {
  // The controls go first, so that none is left drawing with a deleted font.
  if (Handle()) {
    DestroyWindow(button1_);
    for (const Label& label : labels_) DestroyWindow(label.window);
    DestroyWindow(pageControl1_);
  }
  for (const Label& label : labels_) {
    if (label.font) DeleteObject(label.font);
  }
  if (formFont_) DeleteObject(formFont_);
}

// The order matters: the tab needs its font and its page before the display area can be computed,
// and the labels need that area.
void InfoDialogWin32::CreateControls() {
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  formFont_ = CreateLabelFont(kFormFontName, kFormFontHeight, false, false);

  pageControl1_ = CreateWindowExW(
      0, WC_TABCONTROLW, L"",
      WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_TABSTOP | TCS_MULTILINE | TCS_HOTTRACK, 0, 0,
      kInfoClientWidth, kPageControlHeight, Handle(), ControlId(kPageControl1Id), instance,
      nullptr);
  SetControlFont(pageControl1_, formFont_);
  std::wstring pageCaption = Wide(kInfoPageCaption);
  TCITEMW item{};
  item.mask = TCIF_TEXT;
  item.pszText = pageCaption.data();
  SendMessageW(pageControl1_, TCM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
  // The labels are placed on the display area, which depends on the tab's font.
  GetClientRect(pageControl1_, &page_);
  SendMessageW(pageControl1_, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&page_));
  // Two points make one rectangle: page_ goes from the tab's coordinates to those of the dialog,
  // which is the labels' parent.
  MapWindowPoints(pageControl1_, Handle(), reinterpret_cast<POINT*>(&page_), 2);

  for (std::size_t i = 0; i < std::size(kInfoLabels); ++i) {
    const LabelLayout& layout = kInfoLabels[i];
    Label& label = labels_[i];
    const std::string_view fontName = layout.FontName.empty() ? kFormFontName : layout.FontName;
    label.font = CreateLabelFont(fontName, layout.FontHeight, layout.Bold, layout.Underlined);
    label.top = page_.top + layout.Top;
    // Drawn by the dialog: the page's background shows through, and the text keeps to the
    // measured width even where a font's drawn glyphs are wider (Wine's monochrome hinting).
    const DWORD style = WS_CHILD | WS_VISIBLE | SS_OWNERDRAW | (layout.Underlined ? SS_NOTIFY : 0);
    // Starts empty and with no size; SetLabelText below gives it both. The id is 101 plus the
    // index.
    label.window =
        CreateWindowExW(0, L"STATIC", L"", style, page_.left, label.top, 0, 0, Handle(),
                        ControlId(kFirstLabelId + static_cast<int>(i)), instance, nullptr);
    SetControlFont(label.window, label.font);
    // Only now, since it measures with label.font and resizes label.window.
    SetLabelText(layout.Label, std::string(layout.Text));
  }

  button1_ =
      CreateWindowExW(0, L"BUTTON", Wide(kButton1Caption).c_str(),
                      WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, kButton1Top,
                      kButton1Width, kButton1Height, Handle(), ControlId(IDOK), instance, nullptr);
  SetControlFont(button1_, formFont_);
  // Below the labels, which it would otherwise paint over.
  SetWindowPos(pageControl1_, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void InfoDialogWin32::ShowMainForm() {
  call_([this] { form_.TabSheet4Show(); });
  RECT bounds{};
  GetWindowRect(Handle(), &bounds);
  // Centred on the primary monitor, whole: on several monitors the desktop's centre can fall
  // on a seam.
  MONITORINFO primary{};
  // GetMonitorInfoW needs cbSize set to recognise the structure. The point 0, 0 lies on the
  // primary monitor by definition.
  primary.cbSize = sizeof primary;
  GetMonitorInfoW(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), &primary);
  const RECT& desktop = primary.rcMonitor;
  const int width = bounds.right - bounds.left;
  const int height = bounds.bottom - bounds.top;
  // A dialog 500 wide on a 1920-pixel monitor that starts at 0 gets (1920 - 500) / 2 = 710.
  SetWindowPos(Handle(), nullptr, desktop.left + (desktop.right - desktop.left - width) / 2,
               desktop.top + (desktop.bottom - desktop.top - height) / 2, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER);
  ShowWindow(Handle(), SW_SHOW);
  SetForegroundWindow(Handle());
  SetFocus(button1_);
}

bool InfoDialogWin32::PreTranslate(MSG& message) {
  // Enter presses the default button, Tab moves the focus.
  return IsDialogMessageW(Handle(), &message) != FALSE;
}

LRESULT InfoDialogWin32::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND: {
      // IDCANCEL (Escape) is ignored: only "OK" and the close box close the dialog.
      const auto control = reinterpret_cast<HWND>(lParam);
      // IsDialogMessageW turns Enter into IDOK too, so key and click share this path.
      if (LOWORD(wParam) == IDOK) {
        call_([this] { form_.Button1Click(); });
      } else if (HIWORD(wParam) == STN_CLICKED && control) {
        // STN_CLICKED is 0, a value other notifications use as well, so the sender's window
        // decides which link was clicked.
        if (control == LabelOf(InfoLabel::Label21).window) {
          call_([this] { form_.Label21Click(); });
        } else if (control == LabelOf(InfoLabel::Label23).window) {
          call_([this] { form_.Label23Click(); });
        }
      }
      return 0;
    }
    case WM_DRAWITEM: {
      const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (const Label* label = FindLabel(item.hwndItem)) {
        DrawLabel(*label, item.hDC, item.rcItem);
        return TRUE;
      }
      break;
    }
    case WM_SETCURSOR:
      // A child passes WM_SETCURSOR to its parent first, with itself in wParam; returning TRUE
      // stops the child from setting its own cursor afterwards.
      if (LOWORD(lParam) == HTCLIENT && IsLink(reinterpret_cast<HWND>(wParam))) {
        SetCursor(LoadCursorW(nullptr, IDC_HAND));
        return TRUE;
      }
      break;
    case WM_ACTIVATE:
      if (LOWORD(wParam) == WA_INACTIVE) {
        const HWND focus = GetFocus();
        // Kept only when it is one of the dialog's controls; the next activation gives the focus
        // back to it, or to button1_ if none was kept.
        if (focus && IsChild(Handle(), focus)) focus_ = focus;
      } else {
        call_([this] { form_.FormActivate(); });
        // As a dialog does: the focus returns to the control that had it.
        SetFocus(focus_ ? focus_ : button1_);
      }
      return 0;
    case WM_CLOSE:
      DestroyWindow(Handle());
      return 0;
    case WM_DESTROY:
      app_.Terminate();
      return 0;
  }
  return NativeWindow::HandleMessage(message, wParam, lParam);
}

InfoDialogWin32::Label& InfoDialogWin32::LabelOf(InfoLabel label) {
  return labels_[IndexOf(label)];
}

const InfoDialogWin32::Label& InfoDialogWin32::LabelOf(InfoLabel label) const {
  return labels_[IndexOf(label)];
}

const InfoDialogWin32::Label* InfoDialogWin32::FindLabel(HWND window) const {
  // Refused first, so that null never matches a label.
  if (!window) return nullptr;
  for (const Label& label : labels_) {
    if (label.window == window) return &label;
  }
  return nullptr;
}

bool InfoDialogWin32::IsLink(HWND window) const {
  const Label* label = FindLabel(window);
  // The label's offset in labels_ is its index in kInfoLabels: the third label gives 2. Underlined
  // is what makes a label a link.
  return label && kInfoLabels[static_cast<std::size_t>(label - labels_.data())].Underlined;
}

// Paints in layers: the tab control's own background, shifted into place, then the text read back
// from the window.
void InfoDialogWin32::DrawLabel(const Label& label, HDC dc, const RECT& rect) const {
  // The page's background, as the tab control draws it with or without a visual style.
  FillRect(dc, &rect, GetSysColorBrush(COLOR_BTNFACE));
  POINT origin{0, 0};
  MapWindowPoints(label.window, pageControl1_, &origin, 1);
  POINT oldOrigin{};
  // Moves the origin so that the part of the tab under the label lands on it: for a label at 20,
  // 30 in the tab, the tab's pixel 20, 30 is drawn at 0, 0.
  OffsetViewportOrgEx(dc, -origin.x, -origin.y, &oldOrigin);
  SendMessageW(pageControl1_, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
  // Back to the label's own coordinates, which rect uses below.
  SetViewportOrgEx(dc, oldOrigin.x, oldOrigin.y, nullptr);

  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(label.window)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(
      GetWindowTextW(label.window, text.data(), static_cast<int>(text.size()))));
  if (text.empty()) return;
  const HGDIOBJ oldFont = SelectObject(dc, label.font);
  // Each character advances by its measured width, so the text fits the label exactly.
  const int length = static_cast<int>(text.size());
  std::vector<int> ends(text.size());
  std::vector<int> advances(text.size());
  int fit = 0;
  SIZE size{};
  GetTextExtentExPointW(dc, text.c_str(), length, INT_MAX, &fit, ends.data(), &size);
  // ends holds running totals: 7, 12, 20 become the single advances 7, 5, 8.
  for (std::size_t i = 0; i < text.size(); ++i) advances[i] = ends[i] - (i ? ends[i - 1] : 0);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
  ExtTextOutW(dc, rect.left, rect.top, ETO_CLIPPED, &rect, text.c_str(), static_cast<UINT>(length),
              advances.data());
  SelectObject(dc, oldFont);
}

std::string InfoDialogWin32::ExecutablePath() const { return ModuleFilePath(); }

std::optional<std::string> InfoDialogWin32::LastWriteShortDate(const std::string& path) const {
  return win32::LastWriteShortDate(path);
}

std::optional<FileVersionParts> InfoDialogWin32::FileVersion(const std::string& path) const {
  return FixedFileVersion(path);
}

// Resizes the window to the new text but leaves it in place, so a label positioned by its width
// must be moved again after a change.
void InfoDialogWin32::SetLabelText(InfoLabel label, const std::string& text) {
  const Label& control = LabelOf(label);
  const std::wstring wide = Wide(text);
  SetWindowTextW(control.window, wide.c_str());
  const SIZE size = MeasureText(control.font, wide);
  SetWindowPos(control.window, nullptr, 0, 0, size.cx, size.cy,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  // No erasing: DrawLabel fills the whole rectangle itself.
  InvalidateRect(control.window, nullptr, FALSE);
}

// Gives the width SetLabelText measured, read back from the window.
std::int32_t InfoDialogWin32::LabelWidth(InfoLabel label) const {
  RECT rect{};
  GetWindowRect(LabelOf(label).window, &rect);
  return rect.right - rect.left;
}

// left counts from the page's display area: 10 with page_.left at 4 puts the label at 14 in the
// dialog. The top stays as laid out.
void InfoDialogWin32::SetLabelLeft(InfoLabel label, std::int32_t left) {
  const Label& control = LabelOf(label);
  SetWindowPos(control.window, nullptr, page_.left + left, control.top, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

std::int32_t InfoDialogWin32::PageClientWidth() const { return page_.right - page_.left; }

// Includes the frame, unlike PageClientWidth, which covers the tab's display area.
std::int32_t InfoDialogWin32::OuterWidth() const {
  RECT rect{};
  GetWindowRect(Handle(), &rect);
  return rect.right - rect.left;
}

std::int32_t InfoDialogWin32::ButtonWidth() const { return kButton1Width; }

// Counts from the dialog's client area, not from page_ as SetLabelLeft does.
void InfoDialogWin32::SetButtonLeft(std::int32_t left) {
  SetWindowPos(button1_, nullptr, left, kButton1Top, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Index 0 is the one page that CreateControls inserts.
void InfoDialogWin32::ShowInfoPage() { SendMessageW(pageControl1_, TCM_SETCURSEL, 0, 0); }

void InfoDialogWin32::OpenUrl(const std::string& url) {
  // A null verb asks for the default action of whatever handles the URL.
  ShellExecuteW(nullptr, nullptr, Wide(url).c_str(), nullptr, nullptr, SW_SHOW);
}

// Takes the same way out as the close box: WM_DESTROY follows and calls Terminate.
void InfoDialogWin32::Close() { DestroyWindow(Handle()); }

}  // namespace chronavia::win32
