/*
 * Runs the Info dialog through the InfoDialogWindow interface: FormCreate fills in the version
 * line, measures the labels and places them, and the other methods answer window events. The
 * version and date texts are kept because the mail link needs them again when it is clicked.
 */
#include "dialog/info_form.h"

#include <optional>

#include "dialog/info_layout.h"
#include "dialog/info_texts.h"

namespace chronavia {

TForm2::TForm2(Toption& options, InfoDialogWindow& window) : options_(options), window_(window) {}

void TForm2::FormCreate() {
  const std::string path = window_.ExecutablePath();
  const std::optional<std::string> date = window_.LastWriteShortDate(path);
  // The qualified name is needed because the member VersionText hides the free function. Without a
  // file version the text stays empty, and VersionLine falls back to its own.
  if (const auto version = window_.FileVersion(path))
    versionText_ = chronavia::VersionText(*version);
  fileDateText_ = chronavia::FileDateText(date);
  // Has to come before the widths are read, since Label20 is centred by the width of this text.
  window_.SetLabelText(InfoLabel::Label20, VersionLine(versionText_, fileDateText_));

  // Placed once, from the widths of the final texts; "c" still stands in Label24.
  InfoWidths widths{};
  widths.Page = window_.PageClientWidth();
  const InfoLabel centred[4] = {InfoLabel::Label20, InfoLabel::Label22, InfoLabel::Label23,
                                InfoLabel::Label33};
  for (int i = 0; i < 4; ++i) widths.Centred[i] = window_.LabelWidth(centred[i]);
  widths.Label24 = window_.LabelWidth(InfoLabel::Label24);
  widths.Label21 = window_.LabelWidth(InfoLabel::Label21);
  widths.Outer = window_.OuterWidth();
  widths.Button1 = window_.ButtonWidth();
  const InfoPlacement placement = PlaceInfoControls(widths);
  for (int i = 0; i < 4; ++i) window_.SetLabelLeft(centred[i], placement.Centred[i]);
  window_.SetLabelLeft(InfoLabel::Label24, placement.Label24);
  window_.SetLabelLeft(InfoLabel::Label21, placement.Label21);

  window_.ShowInfoPage();
  window_.SetButtonLeft(placement.Button1);
}

void TForm2::FormActivate() { SetDefaultOptions(options_); }

void TForm2::FrameChanged() {
  window_.SetButtonLeft(Button1Left(window_.OuterWidth(), window_.ButtonWidth()));
}

void TForm2::TabSheet4Show() { window_.SetLabelText(InfoLabel::Label24, "\xC2\xA9"); }

void TForm2::Label21Click() { window_.OpenUrl(MailUrl(versionText_, fileDateText_)); }

void TForm2::Label23Click() { window_.OpenUrl(std::string(kWebAddress)); }

void TForm2::Button1Click() { window_.Close(); }

}  // namespace chronavia
