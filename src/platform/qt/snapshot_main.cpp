// chronavia-snapshot: one frame of a face into a PNG file, without a display.
#include <QGuiApplication>
#include <QImage>
#include <QSaveFile>
#include <QString>

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <variant>
#include <vector>

#include "cli/messages.h"
#include "clock/clock_texts.h"
#include "draw/image.h"
#include "platform/qt/image_bitmap.h"
#include "platform/qt/locale.h"
#include "platform/qt/system_clock.h"
#include "snapshot/snapshot_frame.h"

namespace {

constexpr int kNotWritten = 1;  // the usage
constexpr int kBadInput = 2;

int Fail(const std::string& text) {
  const std::string line = chronavia::MessageLine(chronavia::Program::Snapshot, text);
  std::fprintf(stderr, "%s\n", line.c_str());
  return kBadInput;
}

int CannotWrite(const std::string& path, const std::string& reason) {
  return Fail(chronavia::CannotWriteText(path, reason));
}

class FixedClock final : public chronavia::Clock {
 public:
  explicit FixedClock(const chronavia::LocalTime& time) : time_(time) {}
  chronavia::LocalTime Now() const override { return time_; }

 private:
  chronavia::LocalTime time_;
};

}  // namespace

int main(int argc, char** argv) {
  using namespace chronavia;
  const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  const auto parsed = ParseSnapshotOptions(args);
  if (const auto* refusal = std::get_if<Refusal>(&parsed)) return Fail(RefusalText(*refusal));
  const auto& options = std::get<SnapshotOptions>(parsed);
  if (options.Help) {
    if (std::fputs(SnapshotUsage().c_str(), stdout) != EOF && std::fflush(stdout) == 0) return 0;
    Fail(NotWrittenText(std::strerror(errno)));
    return kNotWritten;
  }

  // Written beside the target and renamed over it only when complete; opened first, so that a
  // path that cannot be written is reported before any work.
  // A device or pipe would be replaced by the rename, not written to.
  std::error_code error;
  const auto type = std::filesystem::status(options.Output, error).type();
  if (type != std::filesystem::file_type::not_found &&
      type != std::filesystem::file_type::regular &&
      type != std::filesystem::file_type::directory && !error) {
    return CannotWrite(options.Output, "not a regular file");
  }
  QSaveFile file(QString::fromStdString(options.Output));
  if (!file.open(QIODevice::WriteOnly)) {
    return CannotWrite(options.Output, file.errorString().toStdString());
  }

  // No display is needed or used; the fonts are the system's own. A screen scaled by Qt
  // renders them unhinted, so a resolution above 96 scales the offscreen screen as much: the
  // picture is then the one such a screen shows, pixel for pixel.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("QT_SCALE_FACTOR", QByteArray::number(options.Dpi / 96.0));
  qunsetenv("QT_SCREEN_SCALE_FACTORS");
  std::setlocale(LC_ALL, "");  // the weekday names and the time separator of the user's locale
  int qtArgc = argc > 0 ? 1 : 0;
  QGuiApplication qtApp(qtArgc, argv);

  const FixedClock clock(options.Time ? *options.Time : qt::SystemClock().Now());
  ClockTexts texts(clock);
  texts.SetLocale(qt::ReadLocale());
  qt::ImageBitmapFactory bitmaps(options.Dpi);
  bitmaps.SetPixelRatio(options.Dpi / 96.0);
  ImageOf<qt::ImageBitmapFactory> frame(bitmaps);
  DrawSnapshot(frame, options, texts, clock.Now());
  const QImage& image = frame.Bitmap()->Image();
  if (image.isNull()) {
    return Fail("no memory for a picture of " + std::to_string(options.Width) + "x" +
                std::to_string(options.Height));
  }
  if (!image.save(&file, "PNG") || !file.commit())
    return CannotWrite(options.Output, file.errorString().toStdString());
  return 0;
}
