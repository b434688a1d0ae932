/*
 * Tests the info dialog in two layers: first the pure functions that build its texts and compute
 * positions, then the form that applies them to a window. The form sees only the InfoDialogWindow
 * interface, so a fake supplies file data and widths and records the label texts, positions and
 * opened addresses that the tests read back. Most form tests call FormCreate first, since it
 * gathers the version and date that the mail link uses later.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "dialog/info_form.h"
#include "dialog/info_texts.h"

namespace chronavia {
namespace {

TEST(InfoTextsTest, VersionPartsInDecimalWithoutLeadingZeros) {
  EXPECT_EQ(VersionText({2, 2, 10, 85}), "2.2.10.85");
  EXPECT_EQ(VersionText({0, 0, 0, 0}), "0.0.0.0");
  EXPECT_EQ(VersionText({65535, 65535, 65535, 65535}), "65535.65535.65535.65535");
  EXPECT_EQ(VersionText({1, 0, 7, 100}), "1.0.7.100");
}

TEST(InfoTextsTest, VersionLineWithAndWithoutResource) {
  EXPECT_EQ(VersionLine("2.2.10.85", "(14.03.2005)"), "Version 2.2.10.85   (14.03.2005)");
  // With no version the line falls back to a fixed 3.1, and with no date the three separating
  // spaces go as well.
  EXPECT_EQ(VersionLine("", "(14.03.2005)"), "Version 3.1   (14.03.2005)");
  EXPECT_EQ(VersionLine("2.2.10.85", ""), "Version 2.2.10.85");
}

TEST(InfoTextsTest, MailLinkUnencodedWithoutSpaceBetweenVersionAndDate) {
  EXPECT_EQ(MailUrl("2.2.10.85", "(14.03.2005)"),
            "mailto:info@veltrin-software.example,support@veltrin-software.example"
            "?subject=ssHoralux [2.2.10.85(14.03.2005)]");
  // Unlike the version line, the subject has no 3.1 fallback: a missing version simply leaves the
  // date alone in the brackets.
  EXPECT_EQ(MailUrl("", "(14.03.2005)"),
            "mailto:info@veltrin-software.example,support@veltrin-software.example"
            "?subject=ssHoralux [(14.03.2005)]");
}

// Each width is halved with integer division before the subtraction. Taking the difference first
// would shift controls with odd widths by one pixel, as the numbers beside the inputs show.
TEST(InfoTextsTest, PlacementHalvesEachTermOnItsOwn) {
  InfoWidths widths{};
  widths.Page = 462;        // 231
  widths.Centred[0] = 201;  // 231 - 100 = 131, where (462 - 201) / 2 would give 130
  widths.Centred[1] = 3;    // 231 - 1 = 230, not 229
  widths.Centred[2] = 100;  // 231 - 50 = 181
  widths.Centred[3] = 0;    // 231
  widths.Label24 = 8;       // the width of "c"
  widths.Label21 = 91;      // m = 231 - 45 = 186
  widths.Outer = 477;       // 238: the frame counts
  widths.Button1 = 75;      // 238 - 37 = 201
  const InfoPlacement placement = PlaceInfoControls(widths);
  EXPECT_EQ(placement.Centred[0], 131);
  EXPECT_EQ(placement.Centred[1], 230);
  EXPECT_EQ(placement.Centred[2], 181);
  EXPECT_EQ(placement.Centred[3], 231);
  // Both labels hang on m, the left edge Label21 would have if centred alone: Label24 ends at m
  // and Label21 starts 3 pixels after it.
  EXPECT_EQ(placement.Label24, 186 - 8);
  EXPECT_EQ(placement.Label21, 186 + 3);
  // The button is centred on the outer width of 477, not on the page's 462, which would give 231 -
  // 37 = 194.
  EXPECT_EQ(placement.Button1, 201);
}

// A window that measures each character as 7 pixels and records what it is told.
class FakeInfoWindow final : public InfoDialogWindow {
 public:
  std::optional<std::string> date = "14.03.2005";
  std::optional<FileVersionParts> version = FileVersionParts{2, 2, 10, 85};
  std::map<InfoLabel, std::string> texts{{InfoLabel::Label33, "Horalux"},
                                         {InfoLabel::Label24, "c"},
                                         {InfoLabel::Label21, "Veltrin Software"},
                                         {InfoLabel::Label22, "weitere Infos"},
                                         {InfoLabel::Label23, "http://x.example/"}};
  std::map<InfoLabel, std::int32_t> lefts;
  std::int32_t buttonLeft = -1;
  std::int32_t outerWidth = 476;
  std::vector<std::string> opened;
  bool pageShown = false;
  bool closed = false;

  std::string ExecutablePath() const override { return "C:\\Chronavia.scr"; }
  std::optional<std::string> LastWriteShortDate(const std::string&) const override { return date; }
  std::optional<FileVersionParts> FileVersion(const std::string&) const override { return version; }
  void SetLabelText(InfoLabel label, const std::string& text) override { texts[label] = text; }
  // The width follows the current text in bytes, so changing a text changes what a later placement
  // would compute. A label missing from texts makes at() throw.
  std::int32_t LabelWidth(InfoLabel label) const override {
    return 7 * static_cast<std::int32_t>(texts.at(label).size());
  }
  void SetLabelLeft(InfoLabel label, std::int32_t left) override { lefts[label] = left; }
  std::int32_t PageClientWidth() const override { return 462; }
  std::int32_t OuterWidth() const override { return outerWidth; }
  std::int32_t ButtonWidth() const override { return 75; }
  void SetButtonLeft(std::int32_t left) override { buttonLeft = left; }
  void ShowInfoPage() override { pageShown = true; }
  void OpenUrl(const std::string& url) override { opened.push_back(url); }
  void Close() override { closed = true; }
};

class InfoFormTest : public testing::Test {
 protected:
  Toption options;
  FakeInfoWindow window;
  // Declared last because it is built from the two members above, which must exist first and
  // outlive it.
  TForm2 form{options, window};
};

TEST_F(InfoFormTest, CreationFillsTheVersionLineAndPlacesEverythingOnce) {
  form.FormCreate();
  EXPECT_EQ(window.texts[InfoLabel::Label20], "Version 2.2.10.85   (14.03.2005)");
  EXPECT_EQ(form.VersionText(), "2.2.10.85");
  EXPECT_EQ(form.FileDateText(), "(14.03.2005)");
  // The line has 32 characters, so it is 224 wide and starts at 231 - 112 = 119.
  EXPECT_EQ(window.lefts[InfoLabel::Label20], 231 - 7 * 32 / 2);
  EXPECT_EQ(window.lefts[InfoLabel::Label33], 231 - 49 / 2);
  // "c" is 7 wide: the pair is centred on Label21, the © label left of it.
  EXPECT_EQ(window.lefts[InfoLabel::Label21], 231 - 112 / 2 + 3);
  EXPECT_EQ(window.lefts[InfoLabel::Label24], 231 - 112 / 2 - 7);
  EXPECT_EQ(window.buttonLeft, 238 - 37);
  EXPECT_TRUE(window.pageShown);

  // Showing the page turns "c" into "©" and moves nothing.
  window.lefts.clear();
  form.TabSheet4Show();
  // The sign takes two bytes in UTF-8, which the fake would measure as 14 instead of 7. Placing
  // the labels again here would therefore move Label24.
  EXPECT_EQ(window.texts[InfoLabel::Label24], "\xC2\xA9");
  EXPECT_TRUE(window.lefts.empty());
}

// A window manager frames the shown window: the button follows the new outer width, and
// nothing else moves.
TEST_F(InfoFormTest, FrameThatComesLaterCentresTheButtonAgain) {
  form.FormCreate();
  window.outerWidth = 470;  // no frame yet
  form.FrameChanged();
  // The outer width is read afresh on each call: 470 gives 235 - 37 = 198, and 481 below gives 240
  // - 37 = 203.
  EXPECT_EQ(window.buttonLeft, 235 - 37);
  window.lefts.clear();
  window.outerWidth = 481;
  form.FrameChanged();
  EXPECT_EQ(window.buttonLeft, 240 - 37);
  EXPECT_TRUE(window.lefts.empty());
}

TEST_F(InfoFormTest, WithoutAVersionResource) {
  window.version.reset();
  form.FormCreate();
  EXPECT_EQ(window.texts[InfoLabel::Label20], "Version 3.1   (14.03.2005)");
  form.Label21Click();
  ASSERT_EQ(window.opened.size(), 1u);
  // Comparing from the question mark on keeps the check to the subject.
  EXPECT_EQ(window.opened[0].substr(window.opened[0].find('?')),
            "?subject=ssHoralux [(14.03.2005)]");
}

TEST_F(InfoFormTest, LinksOpenTheMailAndWebAddressesEveryTime) {
  form.FormCreate();
  form.Label21Click();
  form.Label23Click();
  form.Label23Click();
  ASSERT_EQ(window.opened.size(), 3u);
  EXPECT_EQ(window.opened[0],
            "mailto:info@veltrin-software.example,support@veltrin-software.example"
            "?subject=ssHoralux [2.2.10.85(14.03.2005)]");
  // The address opened is not the label's caption, which the fake sets to something else.
  EXPECT_EQ(window.opened[1], "http://www.veltrin-software.example/");
  EXPECT_EQ(window.opened[2], window.opened[1]);
}

// FormCreate is not called here, so activation and the OK button must work without the version
// texts or the placement.
TEST_F(InfoFormTest, ActivationAssignsTheDefaultsAndOkCloses) {
  form.FormActivate();
  EXPECT_EQ(options.AnalogSizePercent, 100);
  form.Button1Click();
  EXPECT_TRUE(window.closed);
}

TEST_F(InfoFormTest, UnreadableFileDateLeavesTheDateOut) {
  window.date.reset();
  form.FormCreate();
  EXPECT_EQ(window.texts[InfoLabel::Label20], "Version 2.2.10.85");
  form.Label21Click();
  // With no date the parentheses vanish too, leaving just the version in the brackets.
  EXPECT_EQ(window.opened[0].substr(window.opened[0].find('?')), "?subject=ssHoralux [2.2.10.85]");
}

}  // namespace
}  // namespace chronavia
