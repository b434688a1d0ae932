#pragma once

#include <cstdint>

namespace chronavia {

// Pixels between the ring of dots and the image edges along the shorter side, for a clock of
// analogSizePercent of the work-area height. Extended precision, rounded step by step.
std::int32_t ComputeMargin(std::int32_t analogSizePercent, std::int32_t workAreaHeight);

}  // namespace chronavia
