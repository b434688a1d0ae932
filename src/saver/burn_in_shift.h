#pragma once

#include <cstdint>

#include "draw/point.h"
#include "platform/clock.h"

namespace chronavia {

// How far the burn-in guard moves the whole face at that minute, on a screen of that height:
// once a minute one pixel along each axis, round a diamond whose corners lie max(1, height /
// 100) pixels from where the face stands without it; the walk goes on across midnight.
Point BurnInShift(const LocalTime& now, std::int32_t screenHeight);

// How far the walk reaches from the face's place on a screen of that height: max(1, height /
// 100).
std::int32_t BurnInReach(std::int32_t screenHeight);

}  // namespace chronavia
