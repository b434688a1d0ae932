#pragma once

#include <cstdint>

#include "draw/point.h"
#include "platform/clock.h"

namespace chronavia {

// How far the burn-in guard moves the whole face at that minute: once a minute one pixel along
// each axis, round a diamond whose corners lie reach (at least 1) pixels from where the face
// stands without it; the walk goes on across midnight.
Point BurnInShift(const LocalTime& now, std::int32_t reach);

// How far the walk reaches from the face's place on a screen of that height: max(1, height /
// 100).
std::int32_t BurnInReach(std::int32_t screenHeight);

}  // namespace chronavia
