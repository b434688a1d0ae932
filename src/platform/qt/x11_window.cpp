/*
 * Looks up, measures and titles X windows over the connection that Qt holds, and creates the
 * hidden window that carries the program's title. X11AppWindow keeps the connection's pointer from
 * its construction, so it has to be made after the QGuiApplication and destroyed before it.
 * Queries wait for a reply and take a missing one as no such window, while changes are queued
 * until a flush.
 */
#include "platform/qt/x11_window.h"

#include <QGuiApplication>
#include <xcb/xcb.h>

#include <string_view>

#include "platform/qt/xcb_reply.h"

namespace chronavia::qt {

namespace {

// Creates the atom if the server lacks it, as only_if_exists is 0, and waits for the reply; a
// failed request gives XCB_ATOM_NONE.
xcb_atom_t InternAtom(xcb_connection_t* connection, std::string_view name) {
  const auto cookie =
      xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(name.size()), name.data());
  const XcbReply<xcb_intern_atom_reply_t> reply{xcb_intern_atom_reply(connection, cookie, nullptr)};
  return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// Format 8 makes the length a count of bytes.
void SetProperty(xcb_connection_t* connection, std::uint32_t window, xcb_atom_t property,
                 xcb_atom_t type, std::string_view value) {
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, property, type, 8,
                      static_cast<std::uint32_t>(value.size()), value.data());
}

}  // namespace

bool X11WindowExists(std::uint32_t window) {
  xcb_connection_t* connection = QtX11Connection();
  if (!connection || window == 0) return false;
  const XcbReply<xcb_get_window_attributes_reply_t> reply{xcb_get_window_attributes_reply(
      connection, xcb_get_window_attributes(connection, window), nullptr)};
  return reply != nullptr;
}

std::optional<TRect> X11WindowRect(std::uint32_t window) {
  xcb_connection_t* connection = QtX11Connection();
  if (!connection || window == 0) return std::nullopt;
  const XcbReply<xcb_get_geometry_reply_t> geometry{
      xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr)};
  if (!geometry) return std::nullopt;
  // The border lies on both sides: a width of 300 with a border of 2 gives 304.
  const std::int32_t outerWidth = geometry->width + 2 * geometry->border_width;
  const std::int32_t outerHeight = geometry->height + 2 * geometry->border_width;
  // The origin of the window's border box, on the root.
  const XcbReply<xcb_translate_coordinates_reply_t> origin{xcb_translate_coordinates_reply(
      connection, xcb_translate_coordinates(connection, window, geometry->root, 0, 0), nullptr)};
  if (!origin) return std::nullopt;
  return TRect{origin->dst_x, origin->dst_y, origin->dst_x + outerWidth,
               origin->dst_y + outerHeight};
}

// Leaves its last request in xcb's buffer; the caller flushes, as SetTitle does.
void SetX11WindowTitle(xcb_connection_t* connection, std::uint32_t window, std::string_view title) {
  const xcb_atom_t utf8 = InternAtom(connection, "UTF8_STRING");
  SetProperty(connection, window, XCB_ATOM_WM_NAME, utf8, title);
  SetProperty(connection, window, InternAtom(connection, "_NET_WM_NAME"), utf8, title);
}

X11AppWindow::X11AppWindow(const std::string& title) : connection_(QtX11Connection()) {
  // window_ stays 0 then, an id that X11WindowExists rejects.
  if (!connection_) return;
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
  window_ = xcb_generate_id(connection_);
  xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window_, screen->root, 0, 0, 1, 1, 0,
                    XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
  // WM_CLASS holds the instance name and the class name, each ending in NUL.
  static constexpr char kWmClass[] = "chronavia\0TApplication";
  // The explicit size takes in both NULs, 23 bytes; a view made from the pointer alone would end
  // after "chronavia".
  SetProperty(connection_, window_, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING,
              {kWmClass, sizeof kWmClass});
  SetTitle(title);
}

X11AppWindow::~X11AppWindow() {
  if (!connection_) return;
  xcb_destroy_window(connection_, window_);
  xcb_flush(connection_);
}

void X11AppWindow::SetTitle(const std::string& title) {
  if (!connection_) return;
  SetX11WindowTitle(connection_, window_, title);
  xcb_flush(connection_);
}

xcb_connection_t* QtX11Connection() {
  // qGuiApp is null until the application object exists, and nativeInterface gives null on a
  // platform other than X11.
  const auto* x11 =
      qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 ? x11->connection() : nullptr;
}

}  // namespace chronavia::qt
