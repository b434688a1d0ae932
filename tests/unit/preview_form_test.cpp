/*
 * Drives TForm3 by calling its event methods directly, with a fixed clock and a fake window that
 * logs what the form asks for. FormCreate reads the handle text, attaches to the host, takes its
 * size and draws. FormShow takes the host's size again, and Timer1Timer draws or, once the host is
 * gone, ends the program. The tests change the fake's hosts between these calls to play a host
 * that resizes or closes.
 */
#include "preview/preview_form.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "draw/image.h"
#include "fixed_clock.h"
#include "preview/host_handle.h"
#include "recording_surface.h"

namespace chronavia {
namespace {

class FakePreviewWindow final : public PreviewWindow {
 public:
  std::map<std::uint32_t, TRect> hosts{{0x1e00003, {100, 200, 252, 312}}};
  std::vector<std::string> calls;
  // Neither the host's 152x112 nor 0, so a test that finds one of those sizes knows SetBounds was
  // called.
  std::int32_t width = 247, height = 130;
  RecordingBitmaps bitmaps;
  // Built on bitmaps, so it has to be declared after it.
  ImageOf<RecordingBitmaps> image{bitmaps};
  bool timerOn = true;

  void AttachTo(std::uint32_t host) override { calls.push_back("attach " + std::to_string(host)); }
  std::optional<TRect> HostRect(std::uint32_t host) const override {
    const auto found = hosts.find(host);
    if (found == hosts.end()) return std::nullopt;
    return found->second;
  }
  bool HostExists(std::uint32_t host) const override { return hosts.count(host) > 0; }
  void SetBounds(std::int32_t left, std::int32_t top, std::int32_t w, std::int32_t h) override {
    width = w;
    height = h;
    calls.push_back("bounds " + std::to_string(left) + "," + std::to_string(top) + " " +
                    std::to_string(w) + "x" + std::to_string(h));
  }
  void HideApplicationWindow() override { calls.push_back("hide application"); }
  TImage& Image1() override { return image; }
  std::int32_t ImageWidth() const override { return width; }
  std::int32_t ImageHeight() const override { return height; }
  void RepaintImage1() override { calls.push_back("repaint"); }
  // Leaves no entry in calls, so a test has to look at timerOn.
  void DisableTimer1() override { timerOn = false; }
  void Terminate() override { calls.push_back("terminate"); }
};

class PreviewFormTest : public testing::Test {
 protected:
  FixedClock clock{LocalTime{2005, 3, 7, 10, 8, 30, 500}};
  FakePreviewWindow window;
};

TEST_F(PreviewFormTest, AttachesSizesToTheHostAndDrawsAtOnce) {
  TForm3 form("0x1e00003", clock, window);
  form.FormCreate();
  EXPECT_EQ(form.ParentWnd(), 0x1e00003u);
  // 31457283 is 0x1e00003 in decimal. The host's rectangle runs from 100,200 to 252,312, which
  // gives 152x112, placed at 0,0 and not at the host's own corner.
  EXPECT_EQ(window.calls,
            (std::vector<std::string>{"attach 31457283", "bounds 0,0 152x112", "repaint"}));
  ASSERT_EQ(window.bitmaps.made.size(), 1u);
  EXPECT_EQ(window.bitmaps.made[0]->Width(), 152);
  EXPECT_EQ(window.bitmaps.made[0]->Of(DrawCall::kLine).size(), 3u);

  // Emptied so that the next comparison covers FormShow and FormActivate alone.
  window.calls.clear();
  form.FormShow();
  form.FormActivate();
  EXPECT_EQ(window.calls, (std::vector<std::string>{"hide application", "bounds 0,0 152x112",
                                                    "hide application"}));
}

TEST_F(PreviewFormTest, RedrawsEachTickAndEndsWhenTheHostIsGone) {
  TForm3 form(" 31457283", clock, window);
  form.FormCreate();
  form.Timer1Timer();
  // One clearing rectangle from FormCreate and one from the tick, although the clock has not
  // moved.
  EXPECT_EQ(window.bitmaps.made[0]->Of(DrawCall::kRectangle).size(), 2u);

  window.hosts.clear();
  window.calls.clear();
  form.Timer1Timer();
  EXPECT_EQ(window.calls, std::vector<std::string>{"terminate"});
  EXPECT_FALSE(window.timerOn);
  EXPECT_EQ(window.bitmaps.made[0]->Of(DrawCall::kRectangle).size(), 2u);  // nothing drawn
}

TEST_F(PreviewFormTest, HostSizeAtShowWinsAndTheClockIsDrawnWholeInIt) {
  TForm3 form("$1E00003", clock, window);
  form.FormCreate();
  // The host changes size after FormCreate has already drawn at 152x112.
  window.hosts[0x1e00003] = {0, 0, 300, 200};
  form.FormShow();
  form.Timer1Timer();
  EXPECT_EQ(window.width, 300);
  // On a bitmap of the later size, which the clear covers.
  ASSERT_EQ(window.bitmaps.made.size(), 2u);
  EXPECT_EQ(window.bitmaps.made.back()->Width(), 300);
  EXPECT_EQ(window.bitmaps.made.back()->Height(), 200);
  EXPECT_EQ(window.bitmaps.made.back()->Of(DrawCall::kRectangle).back().x2, 300);
}

TEST_F(PreviewFormTest, BadHandleRaisesAndLeavesTheWindowUnattached) {
  // The last text shows that a trailing blank is refused, while the leading one in " 31457283" is
  // accepted.
  for (const char* text : {"12ab", "", "12 "}) {
    FakePreviewWindow fresh;
    TForm3 form(text, clock, fresh);
    EXPECT_THROW(form.FormCreate(), ConversionError) << text;
    EXPECT_TRUE(fresh.calls.empty());
    // After the failed FormCreate there is no host to measure, so the size drops from the fake's
    // 247x130 to 0x0.
    form.FormShow();
    EXPECT_EQ(fresh.width, 0);
    EXPECT_EQ(fresh.height, 0);
    form.Timer1Timer();  // window 0 is no host
    EXPECT_EQ(fresh.calls.back(), "terminate");
  }
}

// 4242 is a well-formed number, so FormCreate does not throw. The fake has no such host, which
// gives the size 0x0, and the first tick asks to terminate.
TEST_F(PreviewFormTest, HandleOfNoWindowSizesToNothingAndEndsAtTheFirstTick) {
  TForm3 form("4242", clock, window);
  form.FormCreate();
  EXPECT_EQ(window.width, 0);
  EXPECT_EQ(window.height, 0);
  form.Timer1Timer();
  EXPECT_EQ(window.calls.back(), "terminate");
}

}  // namespace
}  // namespace chronavia
