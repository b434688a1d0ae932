/*
 * Forms the dialog's texts and positions from plain values without touching the window; TForm2
 * reads the inputs and applies the results.
 */
#include "dialog/info_texts.h"

#include "dialog/info_layout.h"

namespace chronavia {

std::string VersionText(const FileVersionParts& parts) {
  return std::to_string(parts[0]) + "." + std::to_string(parts[1]) + "." +
         std::to_string(parts[2]) + "." + std::to_string(parts[3]);
}

std::string VersionLine(const std::string& versionText, const std::string& fileDateText) {
  std::string line = versionText.empty() ? "Version 3.1" : "Version " + versionText;
  if (!fileDateText.empty()) line += "   " + fileDateText;
  return line;
}

std::string FileDateText(const std::optional<std::string>& shortDate) {
  return shortDate ? "(" + *shortDate + ")" : std::string();
}

std::string MailUrl(const std::string& versionText, const std::string& fileDateText) {
  std::string url = "mailto:";
  url += kMailAddresses[0];
  url += ",";
  url += kMailAddresses[1];
  url += "?subject=ssHoralux [" + versionText + fileDateText + "]";
  return url;
}

InfoPlacement PlaceInfoControls(const InfoWidths& widths) {
  InfoPlacement placement{};
  for (int i = 0; i < 4; ++i) {
    // Halving each term on its own matters: a page of 460 and a label of 101 give 230 - 50 = 180,
    // while 359 / 2 would give 179.
    placement.Centred[i] = widths.Page / 2 - widths.Centred[i] / 2;
  }
  // The left edge that centres Label21 alone; Label24 then ends there. With a page of 460, Label21
  // 80 wide and Label24 7 wide, this is 190, so they go to 193 and 183, with a gap of 3.
  const std::int32_t pairCentre = widths.Page / 2 - widths.Label21 / 2;
  placement.Label24 = pairCentre - widths.Label24;
  placement.Label21 = pairCentre + 3;
  placement.Button1 = Button1Left(widths.Outer, widths.Button1);
  return placement;
}

std::int32_t Button1Left(std::int32_t outerWidth, std::int32_t buttonWidth) {
  return outerWidth / 2 - buttonWidth / 2;
}

}  // namespace chronavia
