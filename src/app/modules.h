#pragma once

#include "clock/options.h"
#include "saver/saver_state.h"

namespace chronavia {

// The state each module keeps for the whole run, created at start-up in module order
// (optionen, modul, main, einmal) and released in reverse.
struct Modules {
  Toption Options;  // optionen
  SaverState Main;  // main
};

}  // namespace chronavia
