#pragma once

#include <optional>

#include "cli/messages.h"
#include "cli/option_reader.h"
#include "saver/face_choices.h"

namespace chronavia {

// Reads a display option (the face, its size, the switches) into the choices; a refusal where
// its value is missing or bad. Any other option is left alone.
std::optional<Refusal> ReadDisplayOption(Program program, const GivenOption& given,
                                         FaceChoices& choices);

}  // namespace chronavia
