#include "saver/saver_form.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "fake_saver_window.h"
#include "fixed_clock.h"
#include "recording_surface.h"
#include "saver/burn_in_shift.h"
#include "saver/margin.h"

namespace chronavia {
namespace {

struct MarginCase {
  const char* name;
  std::int32_t percent;
  std::int32_t workAreaHeight;
  std::int32_t margin;
};

class MarginTest : public testing::TestWithParam<MarginCase> {};

TEST_P(MarginTest, ExtendedPrecisionStepByStep) {
  EXPECT_EQ(ComputeMargin(GetParam().percent, GetParam().workAreaHeight), GetParam().margin);
}

INSTANTIATE_TEST_SUITE_P(
    Table, MarginTest,
    testing::Values(MarginCase{"FullHeight1080", 100, 1080, 40},
                    MarginCase{"FullHeightAnyScreen", 100, 777, 40},
                    MarginCase{"EightyPercentAt1040", 80, 1040, 144},
                    // 0.9 is held just below 0.9: the product lies just above 52.5.
                    MarginCase{"NinetyPercentAt1050RoundsUp", 90, 1050, 93},
                    MarginCase{"OddHeightHalvedFirst", 50, 1001, 290},
                    MarginCase{"ExactHalfToEven", 50, 10, 42}),
    [](const auto& info) { return info.param.name; });

constexpr LocalTime At(std::uint16_t hour, std::uint16_t minute, std::uint16_t second,
                       std::uint16_t millisecond = 0) {
  return {2005, 3, 7, hour, minute, second, millisecond};
}

class SaverFormTest : public testing::Test {
 protected:
  Toption options;
  SaverState state;
  FakeSaverWindow window;
  FixedClock clock{LocalTime{2005, 3, 7, 10, 0, 0, 0}};
  ClockTexts texts{clock};
  TForm1 form{options, state, texts, window};
};

TEST_F(SaverFormTest, ActivationAssignsDefaultsCopiesDotsAndLaysOut) {
  state.MouseX = 5;
  state.MouseY = 6;
  form.FormActivate();

  EXPECT_EQ(options.AnalogSizePercent, 100);
  EXPECT_TRUE(window.cursorHidden);
  EXPECT_EQ(state.BigDot, 9);
  EXPECT_EQ(state.SmallDot, 3);
  EXPECT_EQ(state.CentreDot, 11);
  EXPECT_EQ(state.Margin, 40);
  EXPECT_EQ(state.ImageWidth, 1920);
  EXPECT_EQ(state.ImageHeight, 1080);
  EXPECT_EQ(state.CentreX, 960);
  EXPECT_EQ(state.CentreY, 540);
  EXPECT_EQ(state.MouseX, 0);
  EXPECT_EQ(state.MouseY, 0);
}

TEST_F(SaverFormTest, ResizeUpdatesSizeAndCentreButKeepsTheMargin) {
  form.FormActivate();
  state.Margin = 77;
  window.width = 1023;
  window.height = 767;
  form.initialisieren();
  EXPECT_EQ(state.ImageWidth, 1023);
  EXPECT_EQ(state.CentreX, 511);
  EXPECT_EQ(state.CentreY, 383);
  EXPECT_EQ(state.Margin, 77);
}

TEST_F(SaverFormTest, EveryKeyEnds) {
  form.FormKeyDown();
  EXPECT_EQ(window.terminations, 1);
}

TEST_F(SaverFormTest, CloseShowsTheCursor) {
  form.FormClose();
  EXPECT_EQ(window.cursorShown, 1);
  EXPECT_EQ(window.terminations, 0);
}

struct MouseCase {
  const char* name;
  std::vector<std::pair<std::int32_t, std::int32_t>> moves;
  int endsAfter;  // 1-based index of the move that ends the run, 0 for none
};

class MouseRuleTest : public SaverFormTest, public testing::WithParamInterface<MouseCase> {};

TEST_P(MouseRuleTest, EndsOnlyBeyondTenPixelsFromTheRememberedPosition) {
  form.FormActivate();
  int endedAt = 0;
  for (std::size_t i = 0; i < GetParam().moves.size(); ++i) {
    form.FormMouseMove(GetParam().moves[i].first, GetParam().moves[i].second);
    if (window.terminations > 0 && endedAt == 0) endedAt = static_cast<int>(i) + 1;
  }
  EXPECT_EQ(endedAt, GetParam().endsAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Table, MouseRuleTest,
    testing::Values(
        MouseCase{"FirstMoveOnlyRecords", {{900, 700}}, 0},
        MouseCase{"TenPixelsOnBothAxesStay", {{100, 100}, {110, 110}, {90, 90}}, 0},
        MouseCase{"ElevenPixelsRightEnds", {{100, 100}, {111, 100}}, 2},
        MouseCase{"ElevenPixelsLeftEnds", {{100, 100}, {89, 100}}, 2},
        MouseCase{"ElevenPixelsDownEnds", {{100, 100}, {100, 111}}, 2},
        MouseCase{"ElevenPixelsUpEnds", {{100, 100}, {100, 89}}, 2},
        MouseCase{
            "FivePixelStepsEndOnTheThird", {{100, 100}, {105, 100}, {110, 100}, {115, 100}}, 4},
        MouseCase{"ZeroXNeverRemembered", {{0, 100}, {0, 500}, {0, 900}}, 0},
        MouseCase{"ZeroYNeverRemembered", {{100, 0}, {500, 0}, {300, 0}}, 0},
        MouseCase{"RecordedAfterLeavingTheEdge", {{0, 100}, {500, 500}, {511, 500}}, 3}),
    [](const auto& info) { return info.param.name; });

TEST_F(SaverFormTest, LayoutForgetsTheRememberedPosition) {
  form.FormActivate();
  form.FormMouseMove(100, 100);
  form.initialisieren();
  form.FormMouseMove(500, 500);  // records afresh
  EXPECT_EQ(window.terminations, 0);
  form.FormMouseMove(511, 500);
  EXPECT_EQ(window.terminations, 1);
}

TEST_F(SaverFormTest, ExtremeCoordinatesDoNotOverflow) {
  form.FormActivate();
  form.FormMouseMove(INT32_MAX, INT32_MAX);
  form.FormMouseMove(INT32_MIN + 1, INT32_MIN + 1);
  EXPECT_EQ(window.terminations, 1);
}

}  // namespace
}  // namespace chronavia

namespace chronavia {
namespace {

// Frames drawn so far on the first bitmap: each begins with the clearing rectangle.
// Frames on the window's current bitmap.
std::size_t FramesOn(const FakeSaverWindow& window) {
  if (window.bitmaps.made.empty()) return 0;
  return window.bitmaps.made.back()->Of(DrawCall::kRectangle).size();
}

// The fixture's clock stands on a full hour, 10:00:00, where minute and second equal those
// of the all-zero state: a change rule alone would never draw there.
TEST_F(SaverFormTest, NothingIsDrawnBeforeTheFirstActivation) {
  form.FormCreate();
  form.Timer1Timer();
  clock.Set(At(10, 5, 7));
  form.initialisieren();  // shown
  form.Timer1Timer();
  EXPECT_TRUE(window.bitmaps.made.empty());
  EXPECT_EQ(window.repaints, 0);
  EXPECT_EQ(state.LastSecond, 0);
}

TEST_F(SaverFormTest, ActivationDrawsAtOnceWithTheSettingsInForce) {
  form.initialisieren();
  form.FormActivate();
  ASSERT_EQ(FramesOn(window), 1u);
  EXPECT_EQ(window.repaints, 1);
  EXPECT_EQ(window.lastChanged, (std::vector<TRect>{{0, 0, 1920, 1080}}));
  // Drawn with the defaults: sixty dots and the centre dot, in colour.
  const std::vector<DrawCall> dots = window.bitmaps.made[0]->Of(DrawCall::kEllipse);
  ASSERT_EQ(dots.size(), 61u);
  EXPECT_NE(dots.front().fill.Color, clBlack);
  form.Timer1Timer();  // the same second: nothing more
  EXPECT_EQ(FramesOn(window), 1u);
}

TEST_F(SaverFormTest, EveryNewLayoutIsDrawnAtOnceUnderAStandingClock) {
  form.FormActivate();
  window.width = 1280;
  window.height = 720;
  form.initialisieren();  // resized: the frame on a bitmap of the new size
  ASSERT_EQ(window.bitmaps.made.size(), 2u);
  EXPECT_EQ(FramesOn(window), 1u);
  EXPECT_EQ(window.bitmaps.made.back()->Of(DrawCall::kRectangle).back().x2, 1280);
  form.FormActivate();  // activated again
  EXPECT_EQ(FramesOn(window), 2u);
  EXPECT_EQ(window.repaints, 3);
  EXPECT_EQ(window.lastChanged, (std::vector<TRect>{{0, 0, 1280, 720}}));
  form.Timer1Timer();
  EXPECT_EQ(FramesOn(window), 2u);
}

TEST_F(SaverFormTest, ANewBitmapIsDrawnAtOnce) {
  form.FormActivate();
  EXPECT_EQ(FramesOn(window), 1u);  // the old bitmap's single frame
  window.width = 640;
  window.height = 480;
  window.image.Discard();  // the window's bitmap goes with its old size, freed
  form.initialisieren();
  ASSERT_EQ(window.bitmaps.made.size(), 2u);
  EXPECT_EQ(window.bitmaps.made[1]->Width(), 640);
  EXPECT_EQ(window.bitmaps.made[1]->Of(DrawCall::kRectangle).size(), 1u);
}

TEST_F(SaverFormTest, ABitmapForANewResolutionGetsTheWholeNextFrame) {
  // Of the same size, likely where the old one lay in memory, and with no new layout: the
  // next second is drawn on it whole, not only where it differs.
  form.FormActivate();
  window.image.Renew();
  clock.Set(At(10, 0, 1));
  form.Timer1Timer();
  ASSERT_EQ(window.bitmaps.made.size(), 2u);
  EXPECT_EQ(window.lastChanged, (std::vector<TRect>{{0, 0, 1920, 1080}}));
  EXPECT_EQ(FramesOn(window), 1u);
}

class TickTest : public SaverFormTest {
 protected:
  // Activation draws the first frame (10:00:00); the counts below are of frames after it.
  void SetUp() override { form.FormActivate(); }

  // Each frame is handed to the window, also one whose pixels are all as before.
  std::size_t Frames() const { return static_cast<std::size_t>(window.repaints - 1); }
  int Repaints() const { return window.repaints - 1; }

  void TickAt(LocalTime time) {
    clock.Set(time);
    form.Timer1Timer();
  }
};

TEST_F(TickTest, RedrawnWhenSecondOrMinuteDiffersNotTheHour) {
  TickAt(At(10, 0, 0, 900));  // the second of the activation's frame
  EXPECT_EQ(Frames(), 0u);
  TickAt(At(10, 5, 7));
  TickAt(At(10, 5, 7, 500));  // same second
  EXPECT_EQ(Frames(), 1u);
  TickAt(At(13, 5, 7, 100));  // clock moved by whole hours
  EXPECT_EQ(Frames(), 1u);
  TickAt(At(13, 4, 7));  // set back by exactly one minute
  EXPECT_EQ(Frames(), 2u);
  TickAt(At(13, 4, 8));
  EXPECT_EQ(Frames(), 3u);
  EXPECT_EQ(Repaints(), 3);
  EXPECT_EQ(state.LastSecond, 8);
  EXPECT_EQ(state.LastMinute, 4);
}

TEST_F(TickTest, OnlyChangedPartsAreDrawnAndGoOutExceptAfterANewLayout) {
  const std::vector<TRect> whole{{0, 0, 1920, 1080}};
  EXPECT_EQ(window.lastChanged, whole);  // the activation's frame
  TickAt(At(10, 0, 1));
  ASSERT_FALSE(window.lastChanged.empty());
  EXPECT_NE(window.lastChanged, whole);
  // Only the second hand's old and new place: the upper half of the face's middle column.
  for (const TRect& part : window.lastChanged) {
    EXPECT_GE(part.Left, 928);
    EXPECT_LE(part.Right, 1024);
    EXPECT_LE(part.Bottom, 576);
  }
  const RecordingSurface& bitmap = *window.bitmaps.made.at(0);
  ASSERT_FALSE(bitmap.clips.empty());
  EXPECT_EQ(bitmap.clips.end()[-2], window.lastChanged);  // drawn inside them only
  form.initialisieren();                                  // drawn at once, and whole
  EXPECT_EQ(window.lastChanged, whole);
  TickAt(At(10, 0, 2));
  EXPECT_NE(window.lastChanged, whole);
  EXPECT_EQ(Repaints(), 3);
}

// A clock set, or a zone changed, to the same minute and second as the last frame.
struct ClockChangeCase {
  const char* name;
  std::int32_t clockKind;
  LocalTime from;
  LocalTime to;
  const char* date;  // the date the frame after the change writes
};

class ClockChangeTest : public TickTest, public testing::WithParamInterface<ClockChangeCase> {};

TEST_P(ClockChangeTest, DrawsTheNewTimeAtOnceWhereTheSecondRuleWouldWait) {
  const auto& [name, clockKind, from, to, date] = GetParam();
  options.Display.ClockKind = clockKind;
  TickAt(from);
  ASSERT_EQ(Frames(), 1u);
  TickAt(to);  // a tick keeps the rule: the same minute and second draw nothing
  ASSERT_EQ(Frames(), 1u);
  RecordingSurface& bitmap = *window.bitmaps.made.at(0);
  bitmap.calls.clear();
  form.ClockChanged();
  EXPECT_EQ(Frames(), 2u);
  EXPECT_FALSE(window.lastChanged.empty());
  bool dateWritten = false;
  for (const auto& call : bitmap.Of(DrawCall::kText)) {
    dateWritten = dateWritten || call.text.find(date) != std::string::npos;
  }
  // Written anew where the date changed; where it did not, the recorder leaves it be.
  if (from.Day != to.Day) {
    EXPECT_TRUE(dateWritten) << date;
  }
  EXPECT_GT(window.timerStarts.back(), 0);  // and the clock goes on
  TickAt(to);
  EXPECT_EQ(Frames(), 2u);
}

constexpr LocalTime On(std::uint16_t day, std::uint16_t hour, std::uint16_t minute) {
  return {2005, 3, day, hour, minute, 7, 0};
}

INSTANTIATE_TEST_SUITE_P(
    Table, ClockChangeTest,
    testing::Values(
        ClockChangeCase{"AnHourForward", 0, On(7, 10, 5), On(7, 11, 5), "07.03.2005"},
        ClockChangeCase{"AnHourBack", 0, On(7, 10, 5), On(7, 9, 5), "07.03.2005"},
        ClockChangeCase{"ADayForward", 0, On(7, 10, 5), On(8, 10, 5), "08.03.2005"},
        ClockChangeCase{"AcrossMidnight", 0, On(7, 23, 5), On(8, 0, 5), "08.03.2005"},
        ClockChangeCase{"DigitalAnHourForward", 1, On(7, 10, 5), On(7, 11, 5), "07.03.2005"},
        ClockChangeCase{"DigitalAcrossMidnight", 1, On(7, 23, 5), On(8, 0, 5), "08.03.2005"}),
    [](const auto& info) { return info.param.name; });

struct WakeCase {
  const char* name;
  std::int32_t clockKind;
  bool discreteSeconds;
  std::uint16_t millisecond;
  std::int32_t next;  // ms to the next tick
  bool showSecondHand = true;
};

class WakeTest : public TickTest, public testing::WithParamInterface<WakeCase> {};

TEST_P(WakeTest, NextTickJustAfterTheNextSecondWhenOnlyTheSecondChangesTheFace) {
  options.Display.ClockKind = GetParam().clockKind;
  options.Display.DiscreteSeconds = GetParam().discreteSeconds;
  options.Display.ShowSecondHand = GetParam().showSecondHand;
  TickAt(At(10, 5, 7, GetParam().millisecond));
  EXPECT_EQ(window.timerStarts.back(), GetParam().next);
}

INSTANTIATE_TEST_SUITE_P(
    Table, WakeTest,
    testing::Values(WakeCase{"AnalogAtTheSecond", 0, true, 0, 1002},
                    WakeCase{"AnalogWithinTheSecond", 0, true, 250, 752},
                    WakeCase{"AnalogAtTheSecondsLastMillisecond", 0, true, 999, 3},
                    WakeCase{"DigitalWhateverTheSecondHand", 1, false, 600, 402},
                    WakeCase{"SweepingSecondHand", 0, false, 250, 100},
                    // Nothing on the face moves between seconds, whatever the sweep says.
                    WakeCase{"SweepWithoutTheSecondHand", 0, false, 250, 752, false},
                    WakeCase{"DigitalSweepWithoutTheSecondHand", 1, false, 250, 752, false},
                    WakeCase{"NoFace", 2, true, 250, 100}),
    [](const auto& info) { return info.param.name; });

TEST_F(SaverFormTest, TicksBeforeTheFirstActivationComeEveryTenthOfASecond) {
  form.Timer1Timer();
  EXPECT_EQ(window.timerStarts, std::vector<std::int32_t>{100});
}

TEST_F(TickTest, EveryTickDrawsWhenSecondsAreNotDiscrete) {
  options.Display.DiscreteSeconds = false;
  TickAt(At(10, 0, 0));
  TickAt(At(10, 0, 0, 100));
  EXPECT_EQ(Frames(), 2u);
  // Unless there is no second hand to sweep: a frame a second, as with whole seconds.
  options.Display.ShowSecondHand = false;
  TickAt(At(10, 0, 0, 200));
  EXPECT_EQ(Frames(), 2u);
  TickAt(At(10, 0, 1, 2));
  EXPECT_EQ(Frames(), 3u);
}

TEST_F(TickTest, OtherClockKindsDrawNothing) {
  for (const std::int32_t kind : {2, -1, 1000}) {
    options.Display.ClockKind = kind;
    TickAt(At(10, 5, kind == 2 ? 1 : 2));
    form.initialisieren();  // not even after a new layout
  }
  EXPECT_EQ(Frames(), 0u);
  EXPECT_EQ(Repaints(), 0);
}

TEST_F(TickTest, DigitalFaceRedrawsWhenSecondOrMinuteDiffers) {
  options.Display.ClockKind = 1;
  options.Display.DiscreteSeconds = false;  // the digital face has its own change test
  TickAt(At(10, 0, 0));                     // minute and second as at start: nothing
  EXPECT_EQ(Frames(), 0u);
  TickAt(At(10, 5, 7));
  TickAt(At(10, 5, 7, 500));
  EXPECT_EQ(Frames(), 1u);
  TickAt(At(10, 4, 7));  // only the minute differs
  EXPECT_EQ(Frames(), 2u);
  EXPECT_EQ(Repaints(), 2);
}

TEST_F(TickTest, AWindowThatGrowsOrShrinksIsDrawnWholeOnABitmapOfItsSize) {
  // Growing on either axis alone, and shrinking: nothing of an older size is kept.
  const std::pair<std::int32_t, std::int32_t> sizes[] = {{1920, 1200}, {2560, 1200}, {800, 600}};
  TickAt(At(10, 5, 1));
  for (const auto& [width, height] : sizes) {
    window.width = width;
    window.height = height;
    form.initialisieren();
    const RecordingSurface& bitmap = *window.bitmaps.made.back();
    EXPECT_EQ(bitmap.Width(), width);
    EXPECT_EQ(bitmap.Height(), height);
    // The whole new size cleared and handed to the screen.
    const DrawCall clear = bitmap.Of(DrawCall::kRectangle).back();
    EXPECT_EQ(std::make_tuple(clear.x1, clear.y1, clear.x2, clear.y2),
              std::make_tuple(0, 0, width, height));
    EXPECT_EQ(window.lastChanged, (std::vector<TRect>{{0, 0, width, height}}));
  }
  EXPECT_EQ(window.bitmaps.made.size(), 4u);
  TickAt(At(10, 5, 2));  // the next second on the same bitmap
  EXPECT_EQ(window.bitmaps.made.size(), 4u);
}

// A form with the user's choices, as the Linux program's command line gives them.
class ChoicesTest : public SaverFormTest {
 protected:
  TForm1 chosen{options, state, texts, window, {.Sweep = true, .NoDate = true, .Shift = true}};

  void TickAt(LocalTime time) {
    clock.Set(time);
    chosen.Timer1Timer();
  }
};

TEST_F(ChoicesTest, AppliedWheneverTheDefaultsAre) {
  chosen.FormActivate();
  EXPECT_FALSE(options.Display.ShowDate);
  options.Display.ShowDate = true;
  chosen.FormActivate();
  EXPECT_FALSE(options.Display.ShowDate);
  // A sweeping second hand brings back the tick of a tenth of a second.
  TickAt(At(10, 0, 1, 500));
  EXPECT_EQ(window.timerStarts.back(), TForm1::kTimer1Interval);
}

TEST_F(SaverFormTest, TheDigitalFaceIgnoresTheAnalogOnlyChoices) {
  FakeSaverWindow chosenWindow;
  Toption chosenOptions;
  SaverState chosenState;
  TForm1 chosen{
      chosenOptions,
      chosenState,
      texts,
      chosenWindow,
      {.Digital = true, .NoSecondHand = true, .Sweep = true, .NoNumbers = true, .SizePercent = 30}};
  TForm1 plain{options, state, texts, window, {.Digital = true}};
  clock.Set(At(10, 0, 1, 250));
  chosen.FormActivate();
  plain.FormActivate();
  for (const LocalTime time : {At(10, 0, 1, 250), At(10, 0, 1, 600), At(10, 0, 2, 2)}) {
    clock.Set(time);
    chosen.Timer1Timer();
    plain.Timer1Timer();
  }
  EXPECT_EQ(chosenWindow.timerStarts, window.timerStarts);  // once a second
  EXPECT_EQ(chosenWindow.repaints, window.repaints);
  const std::vector<DrawCall>& a = chosenWindow.bitmaps.made.at(0)->calls;
  const std::vector<DrawCall>& b = window.bitmaps.made.at(0)->calls;
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(std::tie(a[i].kind, a[i].x1, a[i].y1, a[i].x2, a[i].y2, a[i].font, a[i].text),
              std::tie(b[i].kind, b[i].x1, b[i].y1, b[i].x2, b[i].y2, b[i].font, b[i].text))
        << i;
  }
}

TEST_F(SaverFormTest, TheGuardMovesTheWholeFaceAsOnePieceOnceAMinute) {
  // The digital face, whose layout depends on nothing but the centre, with and without it.
  FakeSaverWindow movedWindow;
  Toption movedOptions;
  SaverState movedState;
  TForm1 moved{movedOptions, movedState, texts, movedWindow, {.Digital = true, .Shift = true}};
  TForm1 still{options, state, texts, window, {.Digital = true}};
  clock.Set(At(10, 0, 59));
  moved.FormActivate();
  still.FormActivate();
  const Point shift = BurnInShift(At(10, 0, 59), BurnInReach(1080));
  EXPECT_EQ(std::pair(movedState.ShiftX, movedState.ShiftY), std::pair(shift.X, shift.Y));
  const std::vector<DrawCall>& drawn = movedWindow.bitmaps.made.at(0)->calls;
  const std::vector<DrawCall>& unmoved = window.bitmaps.made.at(0)->calls;
  ASSERT_EQ(drawn.size(), unmoved.size());
  ASSERT_GT(drawn.size(), 3u);
  // The ground still covers the screen; everything on it moved by the shift.
  EXPECT_EQ(std::tie(drawn[0].x1, drawn[0].y1, drawn[0].x2, drawn[0].y2),
            std::make_tuple(0, 0, 1920, 1080));
  for (std::size_t i = 1; i < drawn.size(); ++i) {
    EXPECT_EQ(std::pair(drawn[i].x1 - unmoved[i].x1, drawn[i].y1 - unmoved[i].y1),
              std::pair(shift.X, shift.Y))
        << drawn[i].text;
  }

  const std::vector<TRect> whole{{0, 0, 1920, 1080}};
  clock.Set(At(10, 1, 0));
  moved.Timer1Timer();
  const Point next = BurnInShift(At(10, 1, 0), BurnInReach(1080));
  ASSERT_NE(next, shift);
  EXPECT_EQ(std::pair(movedState.ShiftX, movedState.ShiftY), std::pair(next.X, next.Y));
  EXPECT_EQ(movedWindow.lastChanged, whole);
  clock.Set(At(10, 1, 1));
  moved.Timer1Timer();
  EXPECT_NE(movedWindow.lastChanged, whole);
}

TEST_F(SaverFormTest, AtAScaleTheGuardsWalkIsTheWalkOfTheFaceAtScaleOneMagnified) {
  // Screens whose logical height is 720 (reach 7) and 1080 (reach 10), at each minute of a
  // whole walk round the diamond.
  struct Case {
    double ratio;
    std::int32_t height, reach;
  };
  const Case cases[] = {{1, 1080, 10}, {1.5, 1080, 7}, {2, 2160, 10}, {1.25, 900, 7}};
  for (const auto& each : cases) {
    FakeSaverWindow scaled;
    scaled.height = each.height;
    scaled.pixelRatio = each.ratio;
    Toption scaledOptions;
    SaverState scaledState;
    TForm1 form{scaledOptions, scaledState, texts, scaled, {.Shift = true}};
    form.FormActivate();
    EXPECT_EQ(scaledState.Scale, each.ratio);
    EXPECT_EQ(scaledState.ShiftReach, each.reach) << each.ratio;
    for (std::uint16_t minute = 0; minute < 4 * each.reach; ++minute) {
      const LocalTime at = At(10, minute, 30);
      clock.Set(at);
      form.ClockChanged();
      const Point walk = BurnInShift(at, each.reach);
      // To the nearest device pixel.
      EXPECT_LE(std::abs(scaledState.ShiftX - walk.X * each.ratio), 0.5) << each.ratio << minute;
      EXPECT_LE(std::abs(scaledState.ShiftY - walk.Y * each.ratio), 0.5) << each.ratio << minute;
    }
  }
}

TEST_F(ChoicesTest, TheGuardsReachFollowsTheImageHeightTheMarginStays) {
  chosen.FormActivate();
  EXPECT_EQ(state.Margin, 40);
  EXPECT_EQ(state.ShiftReach, 1080 / 100);
  window.height = 2160;
  chosen.initialisieren();
  EXPECT_EQ(state.ShiftReach, 2160 / 100);
  EXPECT_EQ(state.Margin, 40);
}

}  // namespace
}  // namespace chronavia
