/*
 * Pairs a window with a graphics context and hands both to PutImageParts, which takes shared
 * memory or the socket by the bitmap's segment.
 */
#include "platform/qt/x11_target.h"

#include "platform/qt/image_bitmap.h"
#include "platform/qt/x11_image.h"

namespace chronavia::qt {

X11Target::X11Target(xcb_connection_t* connection, xcb_window_t window)
    : connection_(connection), window_(window), graphics_(xcb_generate_id(connection)) {
  xcb_create_gc(connection_, graphics_, window_, 0, nullptr);
}

X11Target::~X11Target() {
  // The connection is not owned and must still be open here.
  xcb_free_gc(connection_, graphics_);
  xcb_flush(connection_);
}

void X11Target::Put(const ImageBitmap& bitmap, const std::vector<TRect>& parts) const {
  PutImageParts(connection_, window_, graphics_, bitmap.Image(), bitmap.Segment(), parts);
}

}  // namespace chronavia::qt
