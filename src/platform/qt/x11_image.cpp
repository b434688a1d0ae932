/*
 * Draws parts of an image into an X drawable by one of two routes. AllocateSharedPixels makes
 * memory that is mapped here and attached to the server; its segment id, passed to PutImageParts,
 * lets the server copy straight from it, while a segment of 0 sends the pixels through the
 * connection. Both routes count four bytes a pixel, and the shared one needs rows without padding.
 * A failed allocation returns empty pixels, so a caller can fall back to ordinary memory.
 */
#include "platform/qt/x11_image.h"

#include <xcb/shm.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <sys/mman.h>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/qt/xcb_reply.h"

namespace chronavia::qt {

namespace {

bool ServerSharesFds(xcb_connection_t* connection) {
  // Descriptors pass only over a local socket: a server reached over TCP (ssh -X) cannot
  // map this process's memory.
  sockaddr_storage address{};
  socklen_t length = sizeof address;
  if (getsockname(xcb_get_file_descriptor(connection), reinterpret_cast<sockaddr*>(&address),
                  &length) != 0 ||
      address.ss_family != AF_UNIX) {
    return false;
  }
  // A request of an extension the server lacks would close the connection.
  const xcb_query_extension_reply_t* extension = xcb_get_extension_data(connection, &xcb_shm_id);
  if (!extension || !extension->present) return false;
  const XcbReply<xcb_shm_query_version_reply_t> version{
      xcb_shm_query_version_reply(connection, xcb_shm_query_version(connection), nullptr)};
  // Version 1.2 takes a file descriptor: no System V segment that could outlive the process.
  return version && (version->major_version > 1 ||
                     (version->major_version == 1 && version->minor_version >= 2));
}

// A part wholly outside the image comes back with no width or height, which PutImageParts skips;
// that also keeps rowBytes above 0 for the division in PutThroughSocket.
TRect Clipped(const TRect& part, const QImage& image) {
  return {std::max(part.Left, 0), std::max(part.Top, 0), std::min(part.Right, image.width()),
          std::min(part.Bottom, image.height())};
}

void PutThroughSocket(xcb_connection_t* connection, xcb_drawable_t drawable, xcb_gcontext_t gc,
                      const QImage& image, const TRect& part) {
  // The rows of the part packed one after the other, in requests under the size limit.
  const std::size_t rowBytes = static_cast<std::size_t>(part.Right - part.Left) * 4u;
  // The maximum comes in four-byte units, and 64 bytes are left for the request's header. With
  // 65535 units and a part 1000 pixels wide, 262076 / 4000 gives 65 rows, so 200 rows go out as
  // 65, 65, 65 and 5.
  const std::size_t limit = xcb_get_maximum_request_length(connection) * 4u - 64u;
  const int rowsPerRequest = std::max(1, static_cast<int>(limit / rowBytes));
  std::vector<std::uint8_t> buffer;
  for (int top = part.Top; top < part.Bottom; top += rowsPerRequest) {
    const int rows = std::min(rowsPerRequest, part.Bottom - top);
    buffer.resize(rowBytes * static_cast<std::size_t>(rows));
    for (int row = 0; row < rows; ++row) {
      // Copied row by row, because the image's rows may be longer than the part's.
      std::memcpy(buffer.data() + rowBytes * static_cast<std::size_t>(row),
                  image.constScanLine(top + row) + part.Left * 4, rowBytes);
    }
    xcb_put_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, drawable, gc,
                  static_cast<std::uint16_t>(part.Right - part.Left),
                  static_cast<std::uint16_t>(rows), static_cast<std::int16_t>(part.Left),
                  static_cast<std::int16_t>(top), 0, 24, static_cast<std::uint32_t>(buffer.size()),
                  buffer.data());
  }
}

}  // namespace

SharedPixels AllocateSharedPixels(xcb_connection_t* connection, std::int32_t width,
                                  std::int32_t height) {
  if (!connection || width <= 0 || height <= 0 || !ServerSharesFds(connection)) return {};
  const std::size_t bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u;
  // A memfd has no name in the file system, so nothing is left behind once its mappings and
  // descriptors are gone.
  const int fd = memfd_create("chronavia-frame", MFD_CLOEXEC);
  if (fd < 0) return {};
  void* memory = MAP_FAILED;
  if (ftruncate(fd, static_cast<off_t>(bytes)) == 0) {
    memory = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  }
  if (memory == MAP_FAILED) {
    close(fd);
    return {};
  }
  const xcb_shm_seg_t segment = xcb_generate_id(connection);
  // The request hands the descriptor to the server and closes it here; the server only reads.
  const XcbReply<xcb_generic_error_t> error{
      xcb_request_check(connection, xcb_shm_attach_fd_checked(connection, segment, fd, 1))};
  // The checked attach waits for the server's answer, so a refusal is known before the memory is
  // handed out. The descriptor is already given away; only the mapping is left to undo.
  if (error) {
    munmap(memory, bytes);
    return {};
  }
  // The connection is held by pointer, so it must still be open when the last owner lets go.
  // Without the flush the server would keep its mapping until some later request is sent.
  auto release = [connection, segment, bytes](std::uint8_t* data) {
    xcb_shm_detach(connection, segment);
    xcb_flush(connection);
    munmap(data, bytes);
  };
  return {std::shared_ptr<std::uint8_t>(static_cast<std::uint8_t*>(memory), release), segment};
}

void PutImageParts(xcb_connection_t* connection, xcb_drawable_t drawable, xcb_gcontext_t gc,
                   const QImage& image, std::uint32_t segment, const std::vector<TRect>& parts) {
  if (!connection || image.isNull()) return;
  for (const TRect& wanted : parts) {
    const TRect part = Clipped(wanted, image);
    if (part.Right <= part.Left || part.Bottom <= part.Top) continue;
    if (segment) {
      // The full image size gives the server the row length within the segment; offset 0 means
      // that the image begins where the segment does.
      xcb_shm_put_image(
          connection, drawable, gc, static_cast<std::uint16_t>(image.width()),
          static_cast<std::uint16_t>(image.height()), static_cast<std::uint16_t>(part.Left),
          static_cast<std::uint16_t>(part.Top), static_cast<std::uint16_t>(part.Right - part.Left),
          static_cast<std::uint16_t>(part.Bottom - part.Top), static_cast<std::int16_t>(part.Left),
          static_cast<std::int16_t>(part.Top), 24, XCB_IMAGE_FORMAT_Z_PIXMAP, 0, segment, 0);
    } else {
      PutThroughSocket(connection, drawable, gc, image, part);
    }
  }
  xcb_flush(connection);
}

}  // namespace chronavia::qt
