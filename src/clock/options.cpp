/*
 * Gives the display settings one fixed starting state: the analog face at full size, with numbers,
 * date and second hand shown.
 */
#include "clock/options.h"

namespace chronavia {

void SetDefaultOptions(Toption& options) {
  options.NumberSize = 18;
  options.DateSize = 18;
  options.AnalogSizePercent = 100;
  options.CentreSize = 11;
  options.BigDotSize = 9;
  options.SmallDotSize = 3;
  options.BigDotColor = clGray;
  options.SmallDotColor = clGray;
  options.DateColor = clGray;
  options.NumberColor = clGray;
  options.HourHandColor = clGreen;
  options.MinuteHandColor = clBlue;
  options.SecondHandColor = clRed;
  options.ClockColor = clGray;

  Tdarst& display = options.Display;
  // The hour and minute hands creep between their marks, while the second hand jumps, as
  // SecondHandValue then drops the milliseconds.
  display.DiscreteHours = false;
  display.DiscreteMinutes = false;
  display.DiscreteSeconds = true;
  display.ShowSecondHand = true;
  display.ShowNumbers = true;
  display.ShowDate = true;
  display.ClockKind = 0;
}

}  // namespace chronavia
