#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/info_dialog_window.h"

namespace chronavia {

// "2.2.10.85": the four parts of a file version, most significant first.
std::string VersionText(const FileVersionParts& parts);

// The version line: "Version " and the version (or "Version 3.1" without one), then three spaces
// and the parenthesised file date where there is one.
std::string VersionLine(const std::string& versionText, const std::string& fileDateText);

// "(14.03.2005)", or "" when the date cannot be read.
std::string FileDateText(const std::optional<std::string>& shortDate);

// The mail link, unencoded: "mailto:" the two addresses, and a subject of the version and date.
std::string MailUrl(const std::string& versionText, const std::string& fileDateText);

// Left edges of the Info page, computed once from the measured widths. Every division
// truncates, and each term is halved on its own.
struct InfoPlacement {
  std::int32_t Centred[4];  // Label20, Label22, Label23, Label33, in that order
  std::int32_t Label24;
  std::int32_t Label21;
  std::int32_t Button1;
};

struct InfoWidths {
  std::int32_t Page;        // client width of the Info page
  std::int32_t Centred[4];  // Label20, Label22, Label23, Label33
  std::int32_t Label24;     // while it still shows "c"
  std::int32_t Label21;
  std::int32_t Outer;  // the dialog's outer width, frame included
  std::int32_t Button1;
};

InfoPlacement PlaceInfoControls(const InfoWidths& widths);
// The OK button's left edge, centred on the dialog's outer width (frame included).
std::int32_t Button1Left(std::int32_t outerWidth, std::int32_t buttonWidth);

}  // namespace chronavia
