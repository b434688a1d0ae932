#pragma once

#include <cstdint>

namespace chronavia {

// The analog face at a share of its full size: every length of the full-size face, measured
// from the centre, times percent / 100, to the nearest pixel (a half to the even one). At 100
// every length is exactly the full size's.
std::int32_t ScaledLength(std::int32_t full, std::int32_t percent);

// A size (of a dot, a pen, a font in points), scaled as a length but not below smallest where
// the full size is that large, so that nothing of the face vanishes.
std::int32_t ScaledSize(std::int32_t full, std::int32_t percent, std::int32_t smallest = 1);

// A length of the face at scale 1 on a screen with that many device pixels to a logical one:
// times scale, to the nearest pixel (a half to the even one). At 1 it is the length itself.
std::int32_t AtScale(std::int32_t length, double scale);

// A length in device pixels as logical pixels of that scale, to the nearest (a half to the
// even one).
std::int32_t ToLogical(std::int32_t length, double scale);

}  // namespace chronavia
