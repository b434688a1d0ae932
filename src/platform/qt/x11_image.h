#pragma once

#include <QImage>
#include <xcb/xcb.h>

#include <cstdint>
#include <vector>

#include "draw/rect.h"
#include "platform/qt/shared_pixels.h"

namespace chronavia::qt {

// Memory for an RGB32 image of this size shared with the server, or empty Data where the
// server cannot share memory (another machine, no MIT-SHM 1.2).
SharedPixels AllocateSharedPixels(xcb_connection_t* connection, std::int32_t width,
                                  std::int32_t height);

// Puts parts of an RGB32 image at the same place in a 24-bit drawable and sends the requests:
// from shared memory where the image lives in segment (non-zero), else through the socket.
void PutImageParts(xcb_connection_t* connection, xcb_drawable_t drawable, xcb_gcontext_t gc,
                   const QImage& image, std::uint32_t segment, const std::vector<TRect>& parts);

}  // namespace chronavia::qt
