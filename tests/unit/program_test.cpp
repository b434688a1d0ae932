/*
 * Runs the program on a recording platform and checks what it asks for and in which order.
 * RunProgram takes the single-instance lock first, except for a hack given its own window, and
 * stops there if another instance holds it. Otherwise it reads the locale, watches the settings,
 * sets the title, creates the one form the arguments select and runs the loop, then destroys the
 * form and stops watching. Calls to the application and to the instance go into separate lists, so
 * each list shows only its own order.
 */
#include "app/program.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/modules.h"
#include "fake_single_instance.h"
#include "fixed_clock.h"
#include "platform/application.h"

namespace chronavia {
namespace {

// Records what the program asks of the platform, in order.
class RecordingApplication final : public Application {
 public:
  std::vector<std::string> calls;
  FakeSingleInstance instance;
  // The title before RunProgram changes it to "Chronavia Free". The windows of a running instance
  // in the tests below bear this first name.
  std::string title = "Chronavia";
  FixedClock clock{LocalTime{2005, 3, 7, 9, 5, 3, 0}};
  LocaleData locale;
  // The handler last given to WatchSettings, kept so that duringRun can fire it; empty once the
  // program has stopped watching.
  std::function<void()> settingsChanged;
  // Runs inside the message loop, as the user's actions would.
  std::function<void()> duringRun;
  bool hackWindow = false;

  const Clock& LocalClock() const override { return clock; }
  // The method is const, so the log is reached through a cast. That is defined only as long as no
  // RecordingApplication is itself declared const.
  LocaleData ReadLocale() const override {
    const_cast<RecordingApplication*>(this)->calls.push_back("locale");
    return locale;
  }
  void WatchSettings(std::function<void()> changed) override {
    // An empty handler means stop watching. This must be looked at before the move below, which
    // leaves the parameter in an unspecified state.
    calls.push_back(changed ? "watch" : "unwatch");
    settingsChanged = std::move(changed);
  }

  std::string Title() const override { return title; }
  void SetTitle(const std::string& text) override {
    title = text;
    calls.push_back("title " + text);
  }
  SingleInstance& Instance() override { return instance; }
  bool HackWindowGiven() const override { return hackWindow; }
  void ShowError(const std::string& text) override { calls.push_back("error " + text); }
  void Terminate() override { calls.push_back("terminate"); }
  void CreateConfigurationForm(Toption&) override { calls.push_back("TForm2"); }
  void CreatePreviewForm(const std::string& host) override {
    calls.push_back("TForm3 '" + host + "'");
  }
  void CreateSaverForm(Toption&, SaverState&, const ClockTexts&) override {
    calls.push_back("TForm1");
  }
  // Returns at once unless duringRun is set, so a test never waits in a real message loop.
  void Run() override {
    calls.push_back("run");
    if (duringRun) duringRun();
  }
  void DestroyForm() override { calls.push_back("destroy"); }
};

struct RunCase {
  const char* name;
  std::vector<std::string> args;
  const char* form;
};

class RunProgramTest : public testing::TestWithParam<RunCase> {};

TEST_P(RunProgramTest, TitleThenOneFormThenLoopThenDestroy) {
  RecordingApplication app;
  EXPECT_EQ(RunProgram(app, GetParam().args), 0);
  const std::vector<std::string> expected{
      "locale", "watch", "title Chronavia Free", GetParam().form, "run", "destroy", "unwatch"};
  EXPECT_EQ(app.calls, expected);
}

// The first argument picks the form: /s before /c is still TForm1, and no argument at all is
// TForm2. The preview takes the second argument as its host and passes empty text when there is
// none; a third is ignored.
INSTANTIATE_TEST_SUITE_P(Table, RunProgramTest,
                         testing::Values(RunCase{"NoArgument", {}, "TForm2"},
                                         RunCase{"Configuration", {"/c:1234"}, "TForm2"},
                                         RunCase{
                                             "Preview", {"/p", "1234", "extra"}, "TForm3 '1234'"},
                                         RunCase{"PreviewWithoutHandle", {"/p"}, "TForm3 ''"},
                                         RunCase{"FullScreen", {"/s"}, "TForm1"},
                                         RunCase{"Other", {"/s", "/c"}, "TForm1"}),
                         [](const auto& info) { return info.param.name; });

TEST(RunProgramTest, LockTakenFirstAndReleasedLast) {
  RecordingApplication app;
  RunProgram(app, std::vector<std::string>{"/s"});
  EXPECT_EQ(app.instance.calls, (std::vector<std::string>{"lock ssHoraluxFree", "release"}));
}

TEST(RunProgramTest, SecondInstanceEndsBeforeReadingTheCommandLine) {
  for (const char* mode : {"/s", "/c", "/p"}) {
    RecordingApplication app;
    app.instance.lock = LockResult::AlreadyExists;
    app.instance.windows = {{3, "Chronavia"}};
    EXPECT_EQ(RunProgram(app, std::vector<std::string>{mode, "1234"}), 0);
    EXPECT_TRUE(app.calls.empty()) << mode;  // no title, no form, no loop
    // The running window 3 is shown and brought forward. No release follows, since this run never
    // obtained the lock.
    EXPECT_EQ(app.instance.calls,
              (std::vector<std::string>{"lock ssHoraluxFree", "show 3", "foreground 3"}));
  }
}

// XScreenSaver starts one hack per monitor, each with a window of its own: all of them draw,
// and a hack's run leaves the lock to the program's own modes.
TEST(RunProgramTest, HacksRunBesideEachOtherWithoutTheLock) {
  RecordingApplication app;
  app.hackWindow = true;
  app.instance.lock = LockResult::AlreadyExists;
  app.instance.windows = {{3, "Chronavia"}};
  // With a window given, the lock set to fail above is not even asked for, so the saver form is
  // still created.
  EXPECT_EQ(RunProgram(app, std::vector<std::string>{"--root"}), 0);
  EXPECT_TRUE(app.instance.calls.empty());
  EXPECT_NE(std::find(app.calls.begin(), app.calls.end(), "TForm1"), app.calls.end());

  // A window named to a run in another mode changes nothing: the guard holds.
  for (const char* mode : {"/c", "/p"}) {
    RecordingApplication other;
    other.hackWindow = true;
    other.instance.lock = LockResult::AlreadyExists;
    other.instance.windows = {{3, "Chronavia"}};
    RunProgram(other, std::vector<std::string>{mode, "1234"});
    EXPECT_TRUE(other.calls.empty()) << mode;
  }
}

TEST(RunProgramTest, ReadsTheLocaleAgainWhenTheSettingsChange) {
  RecordingApplication app;
  app.duringRun = [&] {
    app.settingsChanged();
    app.settingsChanged();
  };
  RunProgram(app, std::vector<std::string>{"/s"});
  // One reading at the start and one for each of the two changes.
  EXPECT_EQ(std::count(app.calls.begin(), app.calls.end(), "locale"), 3);
  // The last call to WatchSettings passed an empty handler, so a later change cannot call into a
  // run that has ended.
  EXPECT_FALSE(app.settingsChanged);
}

}  // namespace
}  // namespace chronavia
