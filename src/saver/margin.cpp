#include "saver/margin.h"

#include "clock/rounding.h"

namespace chronavia {

std::int32_t ComputeMargin(std::int32_t analogSizePercent, std::int32_t workAreaHeight) {
  // Each step is rounded to the 64-bit significand on its own: 90 % at 1050 must give 93,
  // because 0.9 is held just below 0.9 and the product lands just above 52.5.
  const long double quotient = static_cast<long double>(analogSizePercent) / 100.0L;
  const long double share = 1.0L - quotient;
  const long double product = static_cast<long double>(workAreaHeight / 2) * share;
  return RoundToEven(product) + 40;
}

}  // namespace chronavia
