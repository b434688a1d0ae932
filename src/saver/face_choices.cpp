/*
 * Each choice made overwrites its display settings; one not made leaves them alone.
 */
#include "saver/face_choices.h"

#include "saver/digital_face.h"

namespace chronavia {

void ApplyFaceChoices(const FaceChoices& choices, Toption& options) {
  Tdarst& display = options.Display;
  // Its changes show in display too, which refers to options.Display.
  if (choices.Digital) UseDigitalFace(options);
  if (choices.NoSecondHand) display.ShowSecondHand = false;
  if (choices.Sweep) display.DiscreteSeconds = false;
  if (choices.NoNumbers) display.ShowNumbers = false;
  if (choices.NoDate) display.ShowDate = false;
}

}  // namespace chronavia
