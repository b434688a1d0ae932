// One frame of each face on the Qt canvas, and the core's per-frame arithmetic.
#include <QApplication>

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "clock/dial.h"
#include "clock/week_number.h"
#include "default_layout.h"
#include "draw/image.h"
#include "platform/qt/image_bitmap.h"
#include "platform/saver_window.h"
#include "preview/preview_face.h"
#include "saver/analog_face.h"
#include "saver/digital_face.h"
#include "saver/saver_form.h"
#include "ticking.h"

namespace chronavia {
namespace {

// Gives the same instant on each call, so each iteration of a face benchmark draws the same
// picture and runs stay comparable.
class PinnedClock final : public Clock {
 public:
  LocalTime Now() const override { return {2005, 3, 7, 10, 8, 30, 500}; }
};

// What the drawing benchmarks need, built once per run. Members are initialised in the order they
// are declared: clock must stay above texts, and bitmap above canvas, because the later one is
// constructed from the earlier. The constructor body then fills options with the defaults and
// state with the layout for the same size.
struct Scene {
  Scene(std::int32_t width, std::int32_t height) : bitmap(width, height, 96), canvas(bitmap) {
    SetDefaultOptions(options);
    state = DefaultLayout(width, height);
  }
  PinnedClock clock;
  ClockTexts texts{clock};
  Toption options;
  SaverState state;
  qt::ImageBitmap bitmap;
  TCanvas canvas;
};

// The Scene is built before the loop, so allocating the bitmap and computing the layout are not
// timed, only the drawing. Each iteration draws over the frame before it on the same canvas.
void AnalogFrame(benchmark::State& run) {
  Scene scene(static_cast<std::int32_t>(run.range(0)), static_cast<std::int32_t>(run.range(1)));
  for (auto _ : run) {
    DrawAnalogFrame(scene.canvas, scene.options, scene.state, scene.texts, scene.clock.Now());
  }
}
BENCHMARK(AnalogFrame)
    ->Args({320, 240})
    ->Args({1920, 1080})
    ->Args({3840, 2160})
    ->Unit(benchmark::kMillisecond);

void DigitalFrame(benchmark::State& run) {
  Scene scene(static_cast<std::int32_t>(run.range(0)), static_cast<std::int32_t>(run.range(1)));
  // Has to come after the Scene, whose constructor sets the default options.
  UseDigitalFace(scene.options);
  for (auto _ : run) {
    DrawDigitalFrame(scene.canvas, scene.options, scene.state, scene.texts, scene.clock.Now());
  }
}
BENCHMARK(DigitalFrame)->Args({1920, 1080})->Args({3840, 2160})->Unit(benchmark::kMillisecond);

// A screen that shows nothing and counts what the saver hands it.
class CountingScreen final : public SaverWindow {
 public:
  CountingScreen(TImage& image, std::int32_t width, std::int32_t height)
      : image_(image), width_(width), height_(height) {}
  std::int32_t ImageWidth() const override { return width_; }
  std::int32_t ImageHeight() const override { return height_; }
  std::int32_t WorkAreaHeight() const override { return height_; }
  double PixelRatio() const override { return 1; }
  TImage& Image1() override { return image_; }
  // Only counts, so the figures hold no cost of putting pixels on a screen.
  void RepaintImage1(const std::vector<TRect>& changed) override { handed.Count(changed); }
  // No timer runs; the benchmark calls Timer1Timer itself, as fast as the loop goes.
  void StartTimer1(std::int32_t) override {}
  void SetCursorNone() override {}
  void ShowCursor() override {}
  void Terminate() override {}

  HandedOver handed;

 private:
  TImage& image_;
  std::int32_t width_;
  std::int32_t height_;
};

// The saver's usual frame: one second later, drawn only where it differs from the frame before.
// Also counts the parts handed to the screen and their pixels, per frame.
void UsualFrame(benchmark::State& run) {
  TickingClock clock;
  ClockTexts texts{clock};
  Toption options;
  SaverState state;
  qt::ImageBitmapFactory bitmaps(96);
  ImageOf<qt::ImageBitmapFactory> image(bitmaps);
  CountingScreen screen(image, static_cast<std::int32_t>(run.range(0)),
                        static_cast<std::int32_t>(run.range(1)));
  TForm1 form(options, state, texts, screen);
  form.FormActivate();
  // Drops what FormActivate handed over, so that the averages cover the ticks alone.
  screen.handed = {};
  for (auto _ : run) {
    // The clock moves first; otherwise the tick would find the time of the frame before.
    clock.NextSecond();
    form.Timer1Timer();
  }
  // kAvgIterations divides the total by the iterations: 300 parts over 100 ticks are reported as
  // 3.
  run.counters["parts"] =
      benchmark::Counter(screen.handed.Parts, benchmark::Counter::kAvgIterations);
  run.counters["pixels"] =
      benchmark::Counter(screen.handed.Pixels, benchmark::Counter::kAvgIterations);
}
BENCHMARK(UsualFrame)->Args({1920, 1080})->Args({3840, 2160})->Unit(benchmark::kMicrosecond);

void PreviewFrame(benchmark::State& run) {
  Scene scene(152, 112);
  for (auto _ : run) DrawClock(scene.canvas, 152, 112, scene.clock.Now());
}
BENCHMARK(PreviewFrame)->Unit(benchmark::kMicrosecond);

void DigitalFontFit(benchmark::State& run) {
  Scene scene(1920, 1080);
  UseDigitalFace(scene.options);
  scene.canvas.SetFontName(scene.options.Display.ClockFontName);
  const std::int32_t limit = DigitalWidthLimit(1920, scene.options.Display.DigitalWidthPercent);
  for (auto _ : run) benchmark::DoNotOptimize(FitTimeFont(scene.canvas, "10:08:30", limit));
}
BENCHMARK(DigitalFontFit)->Unit(benchmark::kMicrosecond);

void DialPoints(benchmark::State& run) {
  long double value = 0;
  for (auto _ : run) {
    benchmark::DoNotOptimize(DialPoint(1000, 960, 540, value));
    // Steps through 0, 0.25 and so on up to 60 itself, then starts again at 0. Quarters are exact
    // in binary, so no rounding error builds up.
    value = value < 60 ? value + 0.25L : 0;
  }
}
BENCHMARK(DialPoints);

void WeekNumbers(benchmark::State& run) {
  using namespace std::chrono;
  sys_days day{2005y / January / 1};
  for (auto _ : run) {
    // The conversion from a day count to a calendar date is part of the measured time.
    benchmark::DoNotOptimize(WeekNumber(year_month_day{day}));
    day += days{1};
  }
}
BENCHMARK(WeekNumbers);

}  // namespace
}  // namespace chronavia

int main(int argc, char** argv) {
  // The last argument 0 keeps a platform that the environment already sets. It must run before the
  // QApplication, which reads the variable.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  // Qt sees only the program name, and the flags are left for benchmark::Initialize. QApplication
  // keeps a reference to this count, so it must live as long as app.
  int qtArgc = 1;
  QApplication app(qtArgc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
