#pragma once

#include "app/instance_guard.h"
#include "clock/clock_texts.h"
#include "clock/options.h"
#include "saver/saver_state.h"

namespace chronavia {

// The state each module keeps for the whole run, created at start-up in module order
// (optionen, modul, main, einmal) and released in reverse.
struct Modules {
  Modules(const Clock& clock, SingleInstance& instance) : Texts(clock), Einmal(instance) {}

  ClockTexts Texts;  // the run-time library's clock and locale data
  Toption Options;   // optionen
  SaverState Main;   // main
  InstanceGuard Einmal;
};

}  // namespace chronavia
