#include "saver/face_scale.h"

#include <algorithm>

#include "clock/rounding.h"

namespace chronavia {

std::int32_t ScaledLength(std::int32_t full, std::int32_t percent) {
  // Whole numbers throughout: no rounding of a share can move a pixel at 100 %.
  const std::int64_t product = std::int64_t{full} * percent;
  std::int64_t quotient = product / 100;
  const std::int64_t rest = product % 100;  // the sign of the product
  const std::int64_t twiceRest = 2 * (rest < 0 ? -rest : rest);
  if (twiceRest > 100 || (twiceRest == 100 && quotient % 2 != 0)) quotient += product < 0 ? -1 : 1;
  return static_cast<std::int32_t>(quotient);
}

std::int32_t ScaledSize(std::int32_t full, std::int32_t percent, std::int32_t smallest) {
  // A size below the smallest stays as it is, as at full size.
  return std::max(std::min(full, smallest), ScaledLength(full, percent));
}

std::int32_t AtScale(std::int32_t length, double scale) {
  return RoundToEven(static_cast<long double>(length) * scale);
}

std::int32_t ToLogical(std::int32_t length, double scale) {
  return scale > 0 ? RoundToEven(static_cast<long double>(length) / scale) : length;
}

}  // namespace chronavia
