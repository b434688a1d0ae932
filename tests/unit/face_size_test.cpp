#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numbers>
#include <ostream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "fake_saver_window.h"
#include "fixed_clock.h"
#include "saver/burn_in_shift.h"
#include "saver/face_scale.h"
#include "saver/saver_form.h"

namespace chronavia {
namespace {

constexpr LocalTime kPinned{2005, 3, 7, 10, 8, 30, 0};

// The box a drawing call covers on a recording surface, right and bottom exclusive.
TRect Covered(const DrawCall& call) {
  switch (call.kind) {
    case DrawCall::kText: {
      RecordingSurface measure;
      const TextExtent extent = measure.MeasureText(call.font, call.text);
      return {call.x1, call.y1, call.x1 + extent.Width, call.y1 + extent.Height};
    }
    case DrawCall::kLine: {
      // Round ends reach half the pen's width beyond both points.
      const std::int32_t half = (call.pen.Width + 1) / 2;
      return {std::min(call.x1, call.x2) - half, std::min(call.y1, call.y2) - half,
              std::max(call.x1, call.x2) + half + 1, std::max(call.y1, call.y2) + half + 1};
    }
    default:
      return {call.x1, call.y1, call.x2, call.y2};
  }
}

bool Inside(const TRect& box, std::int32_t width, std::int32_t height) {
  return box.Left >= 0 && box.Top >= 0 && box.Right <= width && box.Bottom <= height;
}

bool Overlap(const TRect& a, const TRect& b) {
  return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

std::string Describe(const DrawCall& call) {
  const TRect box = Covered(call);
  return "call " + std::to_string(call.kind) + " '" + call.text + "' at " +
         std::to_string(box.Left) + "," + std::to_string(box.Top) + " - " +
         std::to_string(box.Right) + "," + std::to_string(box.Bottom);
}

// A window a host gives: the full screen, a monitor beside a larger primary one, a settings
// dialog's preview pane; in device pixels, on a screen of that many to a logical pixel. The
// full-size dial's diameter there: the shorter side but for 40 logical pixels each side.
struct Window {
  const char* name;
  std::int32_t width;
  std::int32_t height;
  double ratio = 1;
  std::int32_t diameter = 0;
};

std::ostream& operator<<(std::ostream& out, const Window& window) {
  return out << window.width << " x " << window.height << " at " << window.ratio;
}

// One saver in one window, with the user's choices, its clock pinned.
struct Saver {
  Saver(const Window& shape, FaceChoices choices) : form(options, state, texts, window, choices) {
    Shape(shape);
    texts.SetLocale(
        {{"Sonntag", "Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag"}, ":"});
  }

  void Shape(const Window& shape) {
    window.width = shape.width;
    window.height = shape.height;
    window.pixelRatio = shape.ratio;
    // Fonts by the bitmap's resolution, as the platforms make it for the screen's scale.
    window.bitmaps.SetPixelsPerInch(static_cast<std::int32_t>(std::lround(96 * shape.ratio)));
  }

  // The first frame, drawn whole at activation.
  const std::vector<DrawCall>& FirstFrame() {
    form.FormActivate();
    return window.bitmaps.made.at(0)->calls;
  }

  // The frame drawn at once when the running saver's window takes that shape, as the platforms
  // tell it: a new bitmap, then a new layout.
  const std::vector<DrawCall>& Relaid(const Window& shape) {
    Shape(shape);
    window.image.Discard();
    form.initialisieren();
    return window.bitmaps.made.back()->calls;
  }

  Toption options;
  SaverState state;
  FakeSaverWindow window;
  FixedClock clock{kPinned};
  ClockTexts texts{clock};
  TForm1 form;
};

class FaceSizeTest : public testing::TestWithParam<std::tuple<Window, std::int32_t>> {
 protected:
  const Window& Shape() const { return std::get<0>(GetParam()); }
  std::int32_t Percent() const { return std::get<1>(GetParam()); }
};

TEST_P(FaceSizeTest, EveryPartInsideTheWindow) {
  Saver saver(Shape(), {.SizePercent = Percent()});
  const std::vector<DrawCall>& frame = saver.FirstFrame();
  ASSERT_EQ(frame.size(), 1u + 60 + 12 + 2 + 3 + 1);
  for (const DrawCall& call : frame) {
    EXPECT_TRUE(Inside(Covered(call), Shape().width, Shape().height)) << Describe(call);
  }
}

TEST_P(FaceSizeTest, DialUprightWithTheHandsAtThePinnedTime) {
  Saver saver(Shape(), {.SizePercent = Percent()});
  const std::vector<DrawCall>& frame = saver.FirstFrame();
  const double cx = Shape().width / 2;
  const double cy = Shape().height / 2;
  EXPECT_EQ(saver.state.Diameter, ScaledLength(Shape().diameter, Percent()));
  ASSERT_GT(saver.state.Diameter, 0);

  // Each number and dot in the direction its dial value gives: 12 above the centre, 3 to the
  // right of it.
  const auto direction = [&](double x, double y, double value) {
    const double angle = value / 60 * 2 * std::numbers::pi;
    const double dx = x - cx;
    const double dy = y - cy;
    return (dx * std::sin(angle) - dy * std::cos(angle)) / std::hypot(dx, dy);
  };
  for (std::int32_t n = 1; n <= 12; ++n) {
    const DrawCall& number = frame.at(60 + n);
    ASSERT_EQ(number.text, std::to_string(n));
    const TRect box = Covered(number);
    EXPECT_GT(direction((box.Left + box.Right) / 2.0, (box.Top + box.Bottom) / 2.0, 5 * n), 0.99)
        << Describe(number);
  }
  for (std::int32_t i = 1; i <= 60; ++i) {
    const TRect box = Covered(frame.at(i));
    EXPECT_GT(direction((box.Left + box.Right) / 2.0, (box.Top + box.Bottom) / 2.0, i), 0.99) << i;
  }
  // 10:08:30: the hands from the centre towards 50.7, 8.5 and 30.
  const double values[] = {(8.5 / 60 + 10) * 5, 8.5, 30};
  for (std::size_t hand = 0; hand < 3; ++hand) {
    const DrawCall& line = frame.at(1 + 60 + 12 + 2 + hand);
    ASSERT_EQ(line.kind, DrawCall::kLine);
    EXPECT_EQ(std::pair(line.x1, line.y1), std::pair(Shape().width / 2, Shape().height / 2));
    EXPECT_GT(direction(line.x2, line.y2, values[hand]), 0.99) << hand;
  }
}

TEST_P(FaceSizeTest, TheFullSizeFaceShrunkAboutTheCentre) {
  Saver chosen(Shape(), {.SizePercent = Percent()});
  Saver full(Shape(), {});
  const std::vector<DrawCall>& small = chosen.FirstFrame();
  const std::vector<DrawCall>& large = full.FirstFrame();
  ASSERT_EQ(small.size(), large.size());
  const double cx = Shape().width / 2;
  const double cy = Shape().height / 2;
  const double share = Percent() / 100.0;
  for (std::size_t i = 1; i < small.size(); ++i) {
    ASSERT_EQ(small[i].kind, large[i].kind) << i;
    ASSERT_EQ(small[i].text, large[i].text) << i;
    // Where it stands, from the centre: a pixel or two of rounding.
    const TRect a = Covered(small[i]);
    const TRect b = Covered(large[i]);
    const double x = (a.Left + a.Right) / 2.0 - cx;
    const double y = (a.Top + a.Bottom) / 2.0 - cy;
    const double fullX = (b.Left + b.Right) / 2.0 - cx;
    const double fullY = (b.Top + b.Bottom) / 2.0 - cy;
    EXPECT_NEAR(x, fullX * share, 2.0) << Describe(small[i]);
    EXPECT_NEAR(y, fullY * share, 2.0) << Describe(small[i]);
    if (small[i].kind == DrawCall::kText) {
      // Its font in proportion, to the nearest point.
      EXPECT_NEAR(small[i].font.PixelHeight, large[i].font.PixelHeight * share, 1.5)
          << small[i].text;
    }
  }
  // A text over the ring of dots only where the full-size face has it there too.
  const auto overRing = [](const std::vector<DrawCall>& frame, std::size_t text) {
    return std::any_of(frame.begin() + 1, frame.begin() + 61, [&](const DrawCall& dot) {
      return Overlap(Covered(dot), Covered(frame[text]));
    });
  };
  for (std::size_t text = 61; text < 61 + 12 + 2; ++text) {
    EXPECT_TRUE(!overRing(small, text) || overRing(large, text)) << Describe(small[text]);
  }
}

const auto kWindows = testing::Values(
    Window{"Wide", 1920, 1080, 1, 1000}, Window{"Tall", 1080, 1920, 1, 1000},
    Window{"WideAt125", 2400, 1350, 1.25, 1250}, Window{"TallAt15", 1620, 2880, 1.5, 1500},
    Window{"WideAt2", 3840, 2160, 2, 2000},
    // Preview panes, smaller than the screen: XScreenSaver's on a 1280 x 800 screen, MATE's.
    Window{"SettingsPane", 696, 390, 1, 310}, Window{"SettingsPaneAt2", 1392, 780, 2, 620},
    Window{"MatePreviewAt125", 600, 375, 1.25, 275},
    // A 1024 x 768 monitor beside a larger primary one.
    Window{"SecondMonitorAt15", 1536, 1152, 1.5, 1032});

INSTANTIATE_TEST_SUITE_P(Windows, FaceSizeTest,
                         testing::Combine(kWindows, testing::Values(30, 50, 70, 100)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) + "At" +
                                  std::to_string(std::get<1>(info.param));
                         });

// The dots of a frame on the circle of that diameter about that centre, a pixel or two of
// rounding aside, and every call inside the window.
void ExpectDial(const std::vector<DrawCall>& frame, const Window& window, double cx, double cy,
                std::int32_t diameter) {
  ASSERT_EQ(frame.size(), 1u + 60 + 12 + 2 + 3 + 1);
  for (std::size_t i = 1; i <= 60; ++i) {
    const TRect box = Covered(frame[i]);
    const double radius =
        std::hypot((box.Left + box.Right) / 2.0 - cx, (box.Top + box.Bottom) / 2.0 - cy);
    EXPECT_NEAR(radius, diameter / 2.0, 1.5) << Describe(frame[i]);
  }
  for (const DrawCall& call : frame) {
    EXPECT_TRUE(Inside(Covered(call), window.width, window.height)) << Describe(call);
  }
}

// The running saver's window took another size, or moved to a monitor of another scale (a
// daemon's window that starts at one pixel and grows to its monitor's size, a window dragged
// to another monitor): the frame drawn at once is laid out for the new window alone. The
// diameters with the burn-in guard leave its reach (a hundredth of the logical height) too.
struct RelayoutCase {
  const char* name;
  Window before;
  Window after;
  bool shift = false;
};

std::ostream& operator<<(std::ostream& out, const RelayoutCase& each) {
  return out << each.before << " to " << each.after << (each.shift ? " with the guard" : "");
}

class RelayoutTest : public testing::TestWithParam<RelayoutCase> {};

TEST_P(RelayoutTest, TheNextFrameFitsTheNewWindow) {
  const RelayoutCase& each = GetParam();
  Saver saver(each.before, {.Shift = each.shift});
  saver.form.FormActivate();
  EXPECT_EQ(saver.state.Diameter, each.before.diameter);
  const std::vector<DrawCall>& frame = saver.Relaid(each.after);
  EXPECT_EQ(saver.state.Diameter, each.after.diameter);
  ExpectDial(frame, each.after, each.after.width / 2 + saver.state.ShiftX,
             each.after.height / 2 + saver.state.ShiftY, each.after.diameter);
}

INSTANTIATE_TEST_SUITE_P(
    Table, RelayoutTest,
    testing::Values(
        RelayoutCase{"GrowsFromOnePixel", {"", 1, 1, 1, -79}, {"", 1920, 1080, 1, 1000}},
        RelayoutCase{"Grows", {"", 1280, 720, 1, 640}, {"", 1920, 1080, 1, 1000}},
        RelayoutCase{"OntoAScaleTwoMonitor", {"", 1920, 1080, 1, 1000}, {"", 3840, 2160, 2, 2000}},
        RelayoutCase{"OntoAScaleOneMonitor", {"", 2880, 1620, 1.5, 1500}, {"", 1280, 1024, 1, 944}},
        RelayoutCase{"ShrinksToAPane", {"", 1920, 1080, 1, 1000}, {"", 696, 390, 1, 310}},
        // 50 logical pixels at 1.25 are 62.5, 62 to the even.
        RelayoutCase{
            "GuardOntoScale125", {"", 1920, 1080, 1, 980}, {"", 2400, 1350, 1.25, 1226}, true},
        RelayoutCase{
            "GuardGrowsOntoScale2", {"", 1280, 720, 1, 626}, {"", 3840, 2160, 2, 1960}, true}),
    [](const auto& info) { return info.param.name; });

// The work area (the screen without its task bar) sizes nothing: the face of a full-screen
// window is the same above a task bar of any height, and as large as a preview pane's.
TEST(WorkAreaTest, TheFaceIsTheSameOverAnyWorkArea) {
  const auto frame = [](std::int32_t workAreaHeight) {
    Saver saver({"Wide", 1920, 1080}, {});
    saver.window.workAreaHeight = workAreaHeight;
    std::vector<std::string> described;
    for (const DrawCall& call : saver.FirstFrame()) described.push_back(Describe(call));
    EXPECT_EQ(saver.state.Diameter, 1000) << workAreaHeight;
    return described;
  };
  const std::vector<std::string> unlimited = frame(1080);
  for (const std::int32_t workAreaHeight : {300, 1040, 2160}) {
    EXPECT_EQ(frame(workAreaHeight), unlimited) << workAreaHeight;
  }
}

TEST(FaceScaleTest, LengthsToTheNearestPixelAndSizesNeverVanish) {
  EXPECT_EQ(ScaledLength(1000, 100), 1000);
  EXPECT_EQ(ScaledLength(-79, 100), -79);  // a window smaller than the margins
  EXPECT_EQ(ScaledLength(1000, 30), 300);
  EXPECT_EQ(ScaledLength(25, 50), 12);  // 12.5 to even
  EXPECT_EQ(ScaledLength(27, 50), 14);  // 13.5 to even
  EXPECT_EQ(ScaledLength(-27, 50), -14);
  EXPECT_EQ(ScaledSize(3, 30), 1);  // 0.9
  EXPECT_EQ(ScaledSize(1, 30), 1);  // 0.3, kept
  EXPECT_EQ(ScaledSize(0, 30), 0);
  EXPECT_EQ(ScaledSize(3, 30, 2), 2);
  EXPECT_EQ(ScaledSize(1, 30, 2), 1);  // smaller at full size already
}

// The burn-in guard's walk after the window changed its size while it ran: every call of every
// frame, a frame for each step of the walk, stays inside the window.
struct ResizeCase {
  const char* name;
  std::int32_t fromHeight;
  std::int32_t toHeight;
};

class GuardResizeTest : public testing::TestWithParam<ResizeCase> {};

TEST_P(GuardResizeTest, EveryStepOfTheWalkInsideTheWindow) {
  const ResizeCase& resize = GetParam();
  Saver saver({"before", resize.fromHeight * 16 / 9, resize.fromHeight}, {.Shift = true});
  saver.form.FormActivate();
  saver.Relaid({"after", resize.toHeight * 16 / 9, resize.toHeight});
  FakeSaverWindow& window = saver.window;

  const std::int32_t reach = BurnInReach(resize.toHeight);
  for (std::int32_t minute = 0; minute <= 4 * reach; ++minute) {
    RecordingSurface& bitmap = *window.bitmaps.made.back();
    bitmap.calls.clear();
    saver.clock.Set({2005, 3, 7, static_cast<std::uint16_t>(11 + minute / 60),
                     static_cast<std::uint16_t>(minute % 60), 0, 0});
    saver.form.Timer1Timer();
    ASSERT_FALSE(bitmap.calls.empty()) << minute;
    for (const DrawCall& call : bitmap.calls) {
      ASSERT_TRUE(Inside(Covered(call), window.width, window.height))
          << "minute " << minute << ": " << Describe(call);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Table, GuardResizeTest,
                         testing::Values(ResizeCase{"Grows", 768, 2160},
                                         ResizeCase{"Shrinks", 2160, 768},
                                         ResizeCase{"Stays", 1080, 1080}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace chronavia
