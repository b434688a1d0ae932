#pragma once

#include "clock/clock_texts.h"
#include "clock/options.h"
#include "saver/saver_state.h"

namespace chronavia {

// The state each module keeps for the whole run, created at start-up in module order
// (optionen, modul, main, einmal) and released in reverse.
struct Modules {
  explicit Modules(const Clock& clock) : Texts(clock) {}

  ClockTexts Texts;  // the run-time library's clock and locale data
  Toption Options;   // optionen
  SaverState Main;   // main
};

}  // namespace chronavia
