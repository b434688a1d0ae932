// The saver's live second on a real X server: the tick's frame drawn into memory shared with
// the server, the changed parts put into a mapped window, and the wait until the server has
// copied them. Run on a display of the size to measure, for example:
//   xvfb-run -s '-screen 0 1920x1080x24' build/linux/chronavia_live_bench
// Real time is the program's and the server's work together; the counters give the server's
// share (its CPU time, from the peer of the X socket) and what went over. The idle cases sleep a
// second before each tick, as the saver does, so that the figures include what the machine
// charges for waking after an idle second; --idle_ticks=N sets how many (default 10).
#include <QGuiApplication>
#include <xcb/xcb.h>

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <sys/socket.h>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

#include "draw/image.h"
#include "platform/qt/image_bitmap.h"
#include "platform/qt/x11_target.h"
#include "platform/qt/x11_window.h"
#include "platform/saver_window.h"
#include "saver/saver_form.h"
#include "ticking.h"

namespace chronavia {
namespace {

// A case that could not run fails the program too, so that a brief run in the tests notices.
bool failed = false;

void Fail(benchmark::State& run, const char* why) {
  failed = true;
  run.SkipWithError(why);
}

// CPU time of a process, all threads, in seconds, to the nanosecond (schedstat).
double CpuSeconds(pid_t pid) {
  double seconds = 0;
  std::error_code error;
  for (const auto& task :
       std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
    std::ifstream stat(task.path() / "schedstat");
    unsigned long long nanoseconds = 0;
    if (stat >> nanoseconds) seconds += static_cast<double>(nanoseconds) / 1e9;
  }
  return seconds;
}

// A mapped window of the screen's size that takes each repaint's parts and waits for the
// server to have drawn them.
class ServerScreen final : public SaverWindow {
 public:
  ServerScreen(xcb_connection_t* connection, ImageOf<qt::ImageBitmapFactory>& image)
      : connection_(connection), image_(image) {
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
    width_ = screen->width_in_pixels;
    height_ = screen->height_in_pixels;
    window_ = xcb_generate_id(connection_);
    const std::uint32_t values[] = {screen->black_pixel, 1};
    xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window_, screen->root, 0, 0,
                      static_cast<std::uint16_t>(width_), static_cast<std::uint16_t>(height_), 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual,
                      XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT, values);
    xcb_map_window(connection_, window_);
    target_.emplace(connection_, window_);
    WaitForServer();
  }
  ~ServerScreen() override {
    target_.reset();
    xcb_destroy_window(connection_, window_);
    xcb_flush(connection_);
  }

  std::int32_t ImageWidth() const override { return width_; }
  std::int32_t ImageHeight() const override { return height_; }
  std::int32_t WorkAreaHeight() const override { return height_; }
  double PixelRatio() const override { return 1; }
  TImage& Image1() override { return image_; }
  void RepaintImage1(const std::vector<TRect>& changed) override {
    handed.Count(changed);
    if (const qt::ImageBitmap* bitmap = image_.Bitmap()) target_->Put(*bitmap, changed);
    WaitForServer();
  }
  void StartTimer1(std::int32_t) override {}
  void SetCursorNone() override {}
  void ShowCursor() override {}
  void Terminate() override {}

  bool Shared() const { return image_.Bitmap() && image_.Bitmap()->Segment() != 0; }

  HandedOver handed;

 private:
  // A round trip: the server answers only after the requests before it.
  void WaitForServer() {
    std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
  }

  xcb_connection_t* connection_;
  ImageOf<qt::ImageBitmapFactory>& image_;
  xcb_window_t window_ = 0;
  std::int32_t width_ = 0;
  std::int32_t height_ = 0;
  std::optional<qt::X11Target> target_;
};

// Live, the tick comes once a second to caches that other programs have used since; touching
// this much memory between ticks gives the tick its caches as cold.
void EvictCaches() {
  static std::vector<char> other(64 << 20);
  for (std::size_t i = 0; i < other.size(); i += 64) other[i] = static_cast<char>(other[i] + 1);
  benchmark::ClobberMemory();
}

// What comes between two ticks.
enum class Between { kNothing, kCacheEviction, kIdleSecond };

void IdleSecond() { std::this_thread::sleep_for(std::chrono::seconds(1)); }

void LiveSecond(benchmark::State& run, Between between) {
  xcb_connection_t* connection = qt::QtX11Connection();
  if (!connection) {
    Fail(run, "no X display");
    return;
  }
  ucred server{};
  socklen_t size = sizeof server;
  getsockopt(xcb_get_file_descriptor(connection), SOL_SOCKET, SO_PEERCRED, &server, &size);

  TickingClock clock;
  ClockTexts texts{clock};
  Toption options;
  SaverState state;
  qt::ImageBitmapFactory factory{qt::ImageBitmapFactory::SharedWithServer{}};
  ImageOf<qt::ImageBitmapFactory> image(factory);
  ServerScreen screen(connection, image);
  TForm1 form(options, state, texts, screen);
  form.FormActivate();
  if (!screen.Shared()) {
    Fail(run, "the X server shares no memory");
    return;
  }
  screen.handed = {};
  const double serverBefore = server.pid ? CpuSeconds(server.pid) : 0;
  const double programBefore = CpuSeconds(getpid());
  for (auto _ : run) {
    if (between != Between::kNothing) {
      run.PauseTiming();
      between == Between::kIdleSecond ? IdleSecond() : EvictCaches();
      run.ResumeTiming();
    }
    clock.NextSecond();
    form.Timer1Timer();
  }
  const auto perTick = benchmark::Counter::kAvgIterations;
  if (server.pid) {
    run.counters["server_ms"] =
        benchmark::Counter((CpuSeconds(server.pid) - serverBefore) * 1e3, perTick);
  }
  // The program's whole second, its wake-up included (the timed part leaves that out).
  if (between == Between::kIdleSecond) {
    run.counters["program_ms"] =
        benchmark::Counter((CpuSeconds(getpid()) - programBefore) * 1e3, perTick);
  }
  run.counters["parts"] = benchmark::Counter(screen.handed.Parts, perTick);
  run.counters["pixels"] = benchmark::Counter(screen.handed.Pixels, perTick);
}

// The floor under the idle tick: what a program that only wakes once a second costs here.
void BareWake(benchmark::State& run) {
  const double before = CpuSeconds(getpid());
  for (auto _ : run) IdleSecond();
  run.counters["program_ms"] =
      benchmark::Counter((CpuSeconds(getpid()) - before) * 1e3, benchmark::Counter::kAvgIterations);
}

}  // namespace
}  // namespace chronavia

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  int idleTicks = 10;
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], "--idle_ticks=", 13) == 0) idleTicks = std::atoi(argv[i] + 13);
  }
  if (idleTicks < 1) {
    std::fprintf(stderr, "--idle_ticks: a count of at least 1\n");
    return 2;
  }
  setenv("QT_QPA_PLATFORM", "xcb", 1);
  int qtArgc = 1;
  QGuiApplication app(qtArgc, argv);
  using chronavia::Between;
  for (const auto& [name, between] : {std::pair{"LiveSecond/warm", Between::kNothing},
                                      std::pair{"LiveSecond/cold", Between::kCacheEviction},
                                      std::pair{"LiveSecond/idle", Between::kIdleSecond}}) {
    auto* live = benchmark::RegisterBenchmark(name, chronavia::LiveSecond, between);
    live->Unit(benchmark::kMicrosecond);
    if (between == Between::kIdleSecond) live->Iterations(idleTicks);
  }
  benchmark::RegisterBenchmark("BareWake", chronavia::BareWake)
      ->Unit(benchmark::kMicrosecond)
      ->Iterations(idleTicks);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return chronavia::failed ? 1 : 0;
}
