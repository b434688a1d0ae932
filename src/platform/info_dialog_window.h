#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace chronavia {

// The Info page's labels, named as the dialog's layout names them.
enum class InfoLabel { Label33, Label20, Label24, Label21, Label22, Label23 };

// The four parts of a file version, most significant first.
using FileVersionParts = std::array<std::uint16_t, 4>;

// What the Info dialog needs of its native window and of the system.
class InfoDialogWindow {
 public:
  virtual ~InfoDialogWindow() = default;

  virtual std::string ExecutablePath() const = 0;
  // The file's last-write date, in local time, in the locale's short date format.
  virtual std::optional<std::string> LastWriteShortDate(const std::string& path) const = 0;
  // The fixed file version of the file's version resource, where it can be read.
  virtual std::optional<FileVersionParts> FileVersion(const std::string& path) const = 0;

  // Labels size themselves to their text.
  virtual void SetLabelText(InfoLabel label, const std::string& text) = 0;
  virtual std::int32_t LabelWidth(InfoLabel label) const = 0;
  virtual void SetLabelLeft(InfoLabel label, std::int32_t left) = 0;
  virtual std::int32_t PageClientWidth() const = 0;
  virtual std::int32_t OuterWidth() const = 0;
  virtual std::int32_t ButtonWidth() const = 0;
  virtual void SetButtonLeft(std::int32_t left) = 0;
  // Makes the Info page the active and only page.
  virtual void ShowInfoPage() = 0;

  // The system's default open action for a URL; its result is not looked at.
  virtual void OpenUrl(const std::string& url) = 0;
  virtual void Close() = 0;
};

}  // namespace chronavia
