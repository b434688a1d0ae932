#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cli/messages.h"
#include "cli/option_reader.h"
#include "saver/face_choices.h"

namespace chronavia {

// Reads a display option (the face, its size, the switches) into the choices; a refusal where
// its value is missing or bad. Any other option is left alone.
std::optional<Refusal> ReadDisplayOption(Program program, const GivenOption& given,
                                         FaceChoices& choices);

// The choices as the saver's display options, in the table's order: the words that give the
// saver the same choices. No choice gives no word.
std::vector<std::string> DisplayOptionWords(const FaceChoices& choices);

}  // namespace chronavia
