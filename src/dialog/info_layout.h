#pragma once

#include <cstdint>
#include <string_view>

#include "platform/info_dialog_window.h"
#include "product.h"

namespace chronavia {

// The Info dialog as it is laid out; both platforms build it from this.

struct LabelLayout {
  InfoLabel Label;
  std::int32_t Top;           // on the Info page
  std::string_view Text;      // at creation
  std::string_view FontName;  // empty: the form's font
  std::int32_t FontHeight;    // character height in pixels
  bool Bold;
  bool Underlined;  // the links, with a hand cursor
};

inline constexpr std::string_view kInfoCaption = "Einstellungen f\xC3\xBCr Horalux";
inline constexpr std::string_view kInfoPageCaption = "Info";
inline constexpr std::int32_t kInfoClientWidth = 470;
inline constexpr std::int32_t kInfoClientHeight = 356;
inline constexpr std::int32_t kPageControlHeight = 313;
inline constexpr std::string_view kFormFontName = "MS Sans Serif";
inline constexpr std::int32_t kFormFontHeight = 11;

inline constexpr std::string_view kWebAddress = "http://www.veltrin-software.example/";
inline constexpr std::string_view kMailAddresses[2] = {"info@veltrin-software.example",
                                                       "support@veltrin-software.example"};

inline constexpr LabelLayout kInfoLabels[] = {
    {InfoLabel::Label33, 16, "Horalux", "Comic Sans MS", 33, false, false},
    {InfoLabel::Label20, 80, "", "MS Sans Serif", 11, true, false},
    {InfoLabel::Label24, 128, "c", "MS Sans Serif", 13, false, false},
    {InfoLabel::Label21, 128, kMakerName, "MS Sans Serif", 11, false, true},
    {InfoLabel::Label22, 160, "weitere Infos und neuere Versionen unter :", "", kFormFontHeight,
     false, false},
    {InfoLabel::Label23, 192, kWebAddress, "MS Sans Serif", 11, false, true},
};

inline constexpr std::string_view kButton1Caption = "OK";
inline constexpr std::int32_t kButton1Top = 320;
inline constexpr std::int32_t kButton1Width = 75;
inline constexpr std::int32_t kButton1Height = 25;

}  // namespace chronavia
