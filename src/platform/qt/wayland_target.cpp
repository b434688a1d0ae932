#include "platform/qt/wayland_target.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QLatin1String>
#include <qpa/qplatformnativeinterface.h>
#include <qpa/qplatformwindow.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

#include "platform/qt/image_bitmap.h"

namespace chronavia::qt {

namespace {

QPlatformNativeInterface* QtNativeResources() {
  // "wayland", or "wayland-egl" where the user chose that plugin.
  if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) return nullptr;
  return QGuiApplication::platformNativeInterface();
}

// Whether a pointer Qt handed out is a Wayland object of that interface: a guard against a
// Qt that names its objects otherwise.
bool IsProxyOf(void* object, const wl_interface& interface) {
  return object &&
         std::strcmp(wl_proxy_get_class(static_cast<wl_proxy*>(object)), interface.name) == 0;
}

// Qt's display with a queue of the program's own, so that what the compositor says about the
// buffers never wakes Qt's threads for dispatching, and the compositor's shared memory.
struct Shm {
  wl_display* display = nullptr;
  wl_event_queue* queue = nullptr;
  wl_shm* shm = nullptr;
};

void Bind(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
          std::uint32_t) {
  auto& shm = *static_cast<wl_shm**>(data);
  if (!shm && std::strcmp(interface, wl_shm_interface.name) == 0) {
    shm = static_cast<wl_shm*>(wl_registry_bind(registry, name, &wl_shm_interface, 1));
  }
}

void Unbound(void*, wl_registry*, std::uint32_t) {}

Shm Connect() {
  QPlatformNativeInterface* resources = QtNativeResources();
  void* display = resources ? resources->nativeResourceForIntegration("wl_display") : nullptr;
  if (!IsProxyOf(display, wl_display_interface)) return {};
  Shm found{static_cast<wl_display*>(display), nullptr, nullptr};
  found.queue = wl_display_create_queue(found.display);
  if (!found.queue) return {};
  auto* wrapper = static_cast<wl_display*>(wl_proxy_create_wrapper(found.display));
  wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(wrapper), found.queue);
  wl_registry* registry = wl_display_get_registry(wrapper);
  wl_proxy_wrapper_destroy(wrapper);
  static const wl_registry_listener listener{Bind, Unbound};
  wl_registry_add_listener(registry, &listener, &found.shm);
  const bool answered = wl_display_roundtrip_queue(found.display, found.queue) >= 0;
  wl_registry_destroy(registry);
  if (!answered || !found.shm) return {found.display, found.queue, nullptr};
  return found;
}

// Bound at the first use and kept to the end: buffers of any window use it, and Qt's display
// goes only as the process ends.
const Shm& QtShm() {
  static const Shm* const shm = new Shm(Connect());
  return *shm;
}

}  // namespace

SharedPixels AllocateWaylandPixels(std::int32_t width, std::int32_t height) {
  if (width <= 0 || height <= 0 || static_cast<std::int64_t>(width) * height > INT32_MAX / 4) {
    return {};
  }
  const Shm& shm = QtShm();
  if (!shm.shm) return {};
  const std::int32_t bytes = width * height * 4;
  const int fd = memfd_create("chronavia-frame", MFD_CLOEXEC);
  if (fd < 0) return {};
  void* memory = MAP_FAILED;
  if (ftruncate(fd, bytes) == 0) {
    memory =
        mmap(nullptr, static_cast<std::size_t>(bytes), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  }
  if (memory == MAP_FAILED) {
    close(fd);
    return {};
  }
  // The compositor maps the memory itself; the buffer keeps it after the pool is gone.
  wl_shm_pool* pool = wl_shm_create_pool(shm.shm, fd, bytes);
  close(fd);
  wl_buffer* buffer =
      wl_shm_pool_create_buffer(pool, 0, width, height, width * 4, WL_SHM_FORMAT_XRGB8888);
  wl_shm_pool_destroy(pool);
  // A buffer still shown may go: the compositor keeps its mapping of the memory as long as it
  // shows it, and this process never writes to it again.
  auto release = [buffer, bytes](std::uint8_t* data) {
    const Shm& shm = QtShm();
    wl_buffer_destroy(buffer);
    wl_display_flush(shm.display);
    munmap(data, static_cast<std::size_t>(bytes));
  };
  return {std::shared_ptr<std::uint8_t>(static_cast<std::uint8_t*>(memory), release), 0, buffer};
}

std::unique_ptr<WaylandTarget> WaylandTarget::For(QWindow& window) {
  if (!QtShm().shm) return nullptr;
  return std::unique_ptr<WaylandTarget>(new WaylandTarget(window));
}

wl_surface* WaylandTarget::Surface() const {
  QPlatformNativeInterface* resources = QtNativeResources();
  void* surface = window_.handle() && resources
                      ? resources->nativeResourceForWindow("surface", &window_)
                      : nullptr;
  return IsProxyOf(surface, wl_surface_interface) ? static_cast<wl_surface*>(surface) : nullptr;
}

void WaylandTarget::Put(const ImageBitmap& bitmap, const std::vector<TRect>& parts) const {
  // Not before the compositor has configured the surface (a protocol error), which the
  // platform window knows at once; QWindow::isExposed() may still tell of the surface before,
  // when the window was shown anew.
  const QPlatformWindow* platform = window_.handle();
  if (!platform || !platform->isExposed()) return;
  wl_surface* surface = Surface();
  if (!surface || !bitmap.Buffer()) return;
  const Shm& shm = QtShm();
  // The buffer's releases, which nothing waits for, are only let go of.
  wl_display_dispatch_queue_pending(shm.display, shm.queue);
  const QImage& image = bitmap.Image();
  wl_surface_attach(surface, bitmap.Buffer(), 0, 0);
  if (wl_proxy_get_version(reinterpret_cast<wl_proxy*>(surface)) >=
      WL_SURFACE_DAMAGE_BUFFER_SINCE_VERSION) {
    for (const TRect& part : parts) {
      const int left = std::max(part.Left, 0);
      const int top = std::max(part.Top, 0);
      const int right = std::min(part.Right, image.width());
      const int bottom = std::min(part.Bottom, image.height());
      if (right > left && bottom > top) {
        wl_surface_damage_buffer(surface, left, top, right - left, bottom - top);
      }
    }
  } else {
    wl_surface_damage(surface, 0, 0, INT32_MAX, INT32_MAX);  // older surfaces count otherwise
  }
  wl_surface_commit(surface);
  wl_display_flush(shm.display);
}

}  // namespace chronavia::qt
