// A client that asks the compositor not to idle, for the end-to-end tests: a visible window
// with an idle inhibitor on its surface, as a video player has one. Prints "inhibiting" once
// the inhibitor exists and the window shows on an output; holds it until it is killed.

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

#include "idle-inhibit-unstable-v1-client-protocol.h"
#include "xdg-shell-client-protocol.h"

namespace {

constexpr int kWidth = 320, kHeight = 240;

struct Client {
  wl_compositor* compositor = nullptr;
  wl_shm* shm = nullptr;
  xdg_wm_base* shell = nullptr;
  zwp_idle_inhibit_manager_v1* inhibitors = nullptr;
  wl_surface* surface = nullptr;
  bool configured = false;
  bool shown = false;
};

void Global(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
            std::uint32_t) {
  auto* client = static_cast<Client*>(data);
  if (std::strcmp(interface, wl_compositor_interface.name) == 0) {
    client->compositor =
        static_cast<wl_compositor*>(wl_registry_bind(registry, name, &wl_compositor_interface, 1));
  } else if (std::strcmp(interface, wl_shm_interface.name) == 0) {
    client->shm = static_cast<wl_shm*>(wl_registry_bind(registry, name, &wl_shm_interface, 1));
  } else if (std::strcmp(interface, xdg_wm_base_interface.name) == 0) {
    client->shell =
        static_cast<xdg_wm_base*>(wl_registry_bind(registry, name, &xdg_wm_base_interface, 1));
  } else if (std::strcmp(interface, wl_output_interface.name) == 0) {
    // The surface enters outputs that the client knows of.
    wl_registry_bind(registry, name, &wl_output_interface, 1);
  } else if (std::strcmp(interface, zwp_idle_inhibit_manager_v1_interface.name) == 0) {
    client->inhibitors = static_cast<zwp_idle_inhibit_manager_v1*>(
        wl_registry_bind(registry, name, &zwp_idle_inhibit_manager_v1_interface, 1));
  }
}

void GlobalRemove(void*, wl_registry*, std::uint32_t) {}

void Ping(void*, xdg_wm_base* shell, std::uint32_t serial) { xdg_wm_base_pong(shell, serial); }

void Configure(void* data, xdg_surface* surface, std::uint32_t serial) {
  auto* client = static_cast<Client*>(data);
  xdg_surface_ack_configure(surface, serial);
  // The compositor shows a new state once a commit follows; the picture keeps its size.
  if (client->configured) wl_surface_commit(client->surface);
  client->configured = true;
}

void ToplevelConfigure(void*, xdg_toplevel*, std::int32_t, std::int32_t, wl_array*) {}
void ToplevelClose(void*, xdg_toplevel*) {}

void Enter(void* data, wl_surface*, wl_output*) { static_cast<Client*>(data)->shown = true; }
void Leave(void*, wl_surface*, wl_output*) {}

// A white picture of the window's size in shared memory.
wl_buffer* WhiteBuffer(wl_shm* shm) {
  const int stride = kWidth * 4, size = stride * kHeight;
  const int fd = memfd_create("wl_idle_inhibitor", MFD_CLOEXEC);
  if (fd < 0 || ftruncate(fd, size) != 0) return nullptr;
  void* pixels = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  if (pixels == MAP_FAILED) return nullptr;
  std::memset(pixels, 0xff, size);
  munmap(pixels, size);
  wl_shm_pool* pool = wl_shm_create_pool(shm, fd, size);
  wl_buffer* buffer =
      wl_shm_pool_create_buffer(pool, 0, kWidth, kHeight, stride, WL_SHM_FORMAT_XRGB8888);
  wl_shm_pool_destroy(pool);
  close(fd);
  return buffer;
}

}  // namespace

int main() {
  wl_display* display = wl_display_connect(nullptr);
  if (!display) {
    std::fprintf(stderr, "wl_idle_inhibitor: no Wayland display\n");
    return 1;
  }
  Client client;
  const wl_registry_listener registryListener = {&Global, &GlobalRemove};
  wl_registry_add_listener(wl_display_get_registry(display), &registryListener, &client);
  wl_display_roundtrip(display);
  if (!client.compositor || !client.shm || !client.shell || !client.inhibitors) {
    std::fprintf(stderr, "wl_idle_inhibitor: the compositor offers no idle inhibitors\n");
    return 1;
  }
  const xdg_wm_base_listener shellListener = {&Ping};
  xdg_wm_base_add_listener(client.shell, &shellListener, &client);

  wl_surface* surface = wl_compositor_create_surface(client.compositor);
  client.surface = surface;
  // Version 1 too: newer libwayland headers list the events of later versions.
  wl_surface_listener surfaceListener{};
  surfaceListener.enter = &Enter;
  surfaceListener.leave = &Leave;
  wl_surface_add_listener(surface, &surfaceListener, &client);
  xdg_surface* shellSurface = xdg_wm_base_get_xdg_surface(client.shell, surface);
  const xdg_surface_listener shellSurfaceListener = {&Configure};
  xdg_surface_add_listener(shellSurface, &shellSurfaceListener, &client);
  xdg_toplevel* toplevel = xdg_surface_get_toplevel(shellSurface);
  // Version 1: the events of later versions, which newer headers list too, never come.
  xdg_toplevel_listener toplevelListener{};
  toplevelListener.configure = &ToplevelConfigure;
  toplevelListener.close = &ToplevelClose;
  xdg_toplevel_add_listener(toplevel, &toplevelListener, &client);
  xdg_toplevel_set_title(toplevel, "wl_idle_inhibitor");
  zwp_idle_inhibit_manager_v1_create_inhibitor(client.inhibitors, surface);
  wl_surface_commit(surface);
  while (!client.configured) {
    if (wl_display_dispatch(display) < 0) return 1;
  }
  wl_buffer* buffer = WhiteBuffer(client.shm);
  if (!buffer) {
    std::perror("wl_idle_inhibitor: shared memory");
    return 1;
  }
  wl_surface_attach(surface, buffer, 0, 0);
  wl_surface_damage(surface, 0, 0, kWidth, kHeight);
  wl_surface_commit(surface);
  while (!client.shown) {
    if (wl_display_dispatch(display) < 0) return 1;
  }
  std::printf("inhibiting\n");
  std::fflush(stdout);
  while (wl_display_dispatch(display) >= 0) {
  }
  return 1;
}
