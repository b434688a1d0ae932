#include "saver/digital_face.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <tuple>

#include "fixed_clock.h"
#include "recording_surface.h"

namespace chronavia {
namespace {

// The recording font: 8 characters of "10:08:30" are 4 x the character height wide, and the
// character height is round(size x 96 / 72).
class DigitalFaceTest : public testing::Test {
 protected:
  DigitalFaceTest() {
    SetDefaultOptions(options);
    UseDigitalFace(options);
    SetImage(1024, 768);
    texts.SetLocale(
        {{"Sonntag", "Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag"}, ":"});
  }

  void SetImage(std::int32_t width, std::int32_t height) {
    state.ImageWidth = width;
    state.ImageHeight = height;
    state.CentreX = width / 2;
    state.CentreY = height / 2;
  }

  void Draw() {
    surface.calls.clear();
    DrawDigitalFrame(canvas, options, state, texts, clock.Now());
  }

  const DrawCall& Time() const { return surface.calls.back(); }

  Toption options;
  SaverState state;
  FixedClock clock{LocalTime{2005, 3, 7, 10, 8, 30, 0}};
  ClockTexts texts{clock};
  RecordingSurface surface;
  TCanvas canvas{surface};
};

TEST(DigitalWidthLimitTest, DivisionComesFirst) {
  EXPECT_EQ(DigitalWidthLimit(1024, 80), 800);
  EXPECT_EQ(DigitalWidthLimit(1366, 80), 1040);  // 13 x 80, not 1092
  EXPECT_EQ(DigitalWidthLimit(99, 80), 0);
  EXPECT_EQ(DigitalWidthLimit(1920, 0), 0);
}

struct FitCase {
  const char* name;
  std::int32_t imageWidth;
  std::int32_t percent;
  std::int32_t size;
};

class FitTest : public DigitalFaceTest, public testing::WithParamInterface<FitCase> {};

TEST_P(FitTest, LargestSizeUnderTheLimit) {
  SetImage(GetParam().imageWidth, 768);
  options.Display.DigitalWidthPercent = GetParam().percent;
  Draw();
  EXPECT_EQ(canvas.Font().Size, GetParam().size);
  EXPECT_EQ(Time().text, "10:08:30");
}

INSTANTIATE_TEST_SUITE_P(
    Table, FitTest,
    testing::Values(
        // Limit 800: 4 x round(s x 4 / 3) < 800 holds up to 149.
        FitCase{"Limit800", 1024, 80, 149},
        // Limit 1040: 4 x round(s x 4 / 3) < 1040 up to 194 (259 px high).
        FitCase{"Limit1040Not1092", 1366, 80, 194},
        // Already too wide at 20 (limit 100 < 108): shrinks from 20.
        FitCase{"ShrinksFrom20", 1000, 10, 18},
        // Still narrower at 990: 1000 is reached without being measured, and kept.
        FitCase{"StopsAt1000", 200000, 100, 1000}, FitCase{"LimitZeroEndsAtOne", 1920, 0, 1},
        FitCase{"NarrowImageEndsAtOne", 50, 80, 1}, FitCase{"NegativeLimitEndsAtOne", 1920, -5, 1}),
    [](const auto& info) { return info.param.name; });

TEST_F(DigitalFaceTest, FrameOfClearWeekdayDateAndTime) {
  Draw();
  ASSERT_EQ(surface.calls.size(), 4u);
  const DrawCall& clear = surface.calls[0];
  EXPECT_EQ(std::make_tuple(clear.kind, clear.x2, clear.y2, clear.fill.Color),
            std::make_tuple(DrawCall::kRectangle, 1024, 768, clBlack));

  // DateSize 18 at 96 dpi: 24 px high glyphs, a 28 px line, 12 px per character.
  const DrawCall& weekday = surface.calls[1];
  EXPECT_EQ(weekday.text, "Montag");
  EXPECT_EQ(weekday.font.Name, "Liberation Sans");
  EXPECT_EQ(weekday.x1, 512 - 6 * 12 / 2);
  EXPECT_EQ(weekday.y1, 192 - 28);  // ends on the quarter line
  const DrawCall& date = surface.calls[2];
  EXPECT_EQ(date.text, "07.03.2005   (KW 10)");
  EXPECT_EQ(date.y1, 576);  // begins on the three-quarter line

  const DrawCall& time = Time();
  EXPECT_EQ(time.font.PixelHeight, 199);
  EXPECT_EQ(time.x1, 512 - 8 * 199 / 2 / 2);
  EXPECT_EQ(time.y1, 384 - (199 + 199 / 5) / 2);
  for (const DrawCall& text : {weekday, date, time}) {
    ASSERT_TRUE(text.background);  // opaque on the black brush
    EXPECT_EQ(*text.background, clBlack);
    EXPECT_FALSE(text.font.Bold);
    EXPECT_EQ(text.font.Color, 0x808080u);
  }
}

TEST_F(DigitalFaceTest, DateLineFromTheProductNotTheHalvedCentre) {
  SetImage(1024, 767);  // CentreY 383: 1149 div 2 = 574, not 3 x 191 = 573
  Draw();
  EXPECT_EQ(surface.calls[2].y1, 574);
  EXPECT_EQ(surface.calls[1].y1, 191 - 28);
}

TEST_F(DigitalFaceTest, WithoutDateOnlyTheTimeAfterTheClear) {
  options.Display.ShowDate = false;
  Draw();
  ASSERT_EQ(surface.calls.size(), 2u);
  EXPECT_EQ(surface.calls[0].kind, DrawCall::kRectangle);
  EXPECT_EQ(surface.calls[1].text, "10:08:30");
}

TEST_F(DigitalFaceTest, EmptyFaceNamesKeepTheLastFace) {
  options.Display.DateFontName = "";
  Draw();  // the date lines keep the canvas's first face
  EXPECT_EQ(surface.calls[1].font.Name, "MS Sans Serif");
  Draw();  // now they keep the time's face of the frame before
  EXPECT_EQ(surface.calls[1].font.Name, "Liberation Sans");

  options.Display.DateFontName = "DejaVu Serif";
  options.Display.ClockFontName = "";
  Draw();  // the time keeps the date lines' face of the same frame
  EXPECT_EQ(Time().font.Name, "DejaVu Serif");
}

}  // namespace
}  // namespace chronavia
