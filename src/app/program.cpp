#include "app/program.h"

#include "app/command_line.h"
#include "app/modules.h"
#include "platform/application.h"
#include "product.h"

namespace chronavia {

int RunProgram(Application& app, std::span<const std::string> args) {
  Modules modules(app.LocalClock(), app.Instance());
  const Mode mode = SelectMode(args);
  // Before the title is set: a second process ends here, with nothing shown. A daemon starts
  // one hack per monitor, each drawing into its own window; those run side by side.
  const bool single = mode != Mode::FullScreen || !app.HackWindowGiven();
  if (single && !modules.Einmal.Start(app.Title())) {
    modules.Einmal.Finish();
    return 0;
  }

  // The locale is read at start and again at every announced settings change.
  modules.Texts.SetLocale(app.ReadLocale());
  app.WatchSettings([&] { modules.Texts.SetLocale(app.ReadLocale()); });

  app.SetTitle(std::string(kApplicationTitle));
  switch (mode) {
    case Mode::Configuration:
      app.CreateConfigurationForm(modules.Options);
      break;
    case Mode::Preview:
      app.CreatePreviewForm(args.size() > 1 ? args[1] : std::string());
      break;
    case Mode::FullScreen:
      app.CreateSaverForm(modules.Options, modules.Main, modules.Texts);
      break;
  }
  app.Run();
  app.DestroyForm();
  app.WatchSettings({});
  modules.Einmal.Finish();
  return 0;
}

}  // namespace chronavia
