/*
 * Reads a window's frame and place straight from the X server, over the connection Qt already
 * holds. Each query sends its request and blocks until the reply comes, so it costs a round trip;
 * the reply is freed on every return path. A missing connection, property or window comes back as
 * an empty result, which callers must check. The numbers are the server's own pixels, without Qt's
 * scaling.
 */
#include "platform/xcb_window.h"

#if defined(PN_HAVE_XCB)

#include <QGuiApplication>
#include <QWidget>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace platform::xcb {

xcb_connection_t* QtConnection() {
  const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (x11 == nullptr) return nullptr;  // not on X11
  return x11->connection();            // null on an X11 interface without one (offscreen)
}

// The created flag is tested before winId(), which would otherwise make the native window as a
// side effect of a mere query.
std::optional<XWindow> XWindowOf(const QWidget* window) {
  if (window == nullptr || !window->isWindow() || !window->testAttribute(Qt::WA_WState_Created))
    return std::nullopt;
  xcb_connection_t* c = QtConnection();
  if (c == nullptr) return std::nullopt;
  return XWindow{c, static_cast<xcb_window_t>(window->winId())};
}

// Asks with only_if_exists set, so an unknown name is not created on the server and gives
// XCB_ATOM_NONE. The cache is keyed by name alone, so every connection passed in must lead to the
// same server.
xcb_atom_t Atom(xcb_connection_t* c, std::string_view name) {
  // One program, one X connection: the atoms are the server's and stay.
  static std::map<std::string, xcb_atom_t, std::less<>> known;
  if (const auto it = known.find(name); it != known.end()) return it->second;
  const std::unique_ptr<xcb_intern_atom_reply_t, FreeReply> reply(xcb_intern_atom_reply(
      c, xcb_intern_atom(c, 1, static_cast<std::uint16_t>(name.size()), name.data()), nullptr));
  const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
  // An atom the server does not know yet may come later (a window manager
  // starting): only the known ones are kept.
  if (atom != XCB_ATOM_NONE) known.emplace(std::string(name), atom);
  return atom;
}

std::optional<QMargins> DeviceFrame(const XWindow& w) {
  const xcb_atom_t atom = Atom(w.connection, "_NET_FRAME_EXTENTS");
  if (atom == XCB_ATOM_NONE) return std::nullopt;
  const std::unique_ptr<xcb_get_property_reply_t, FreeReply> reply(xcb_get_property_reply(
      w.connection, xcb_get_property(w.connection, 0, w.id, atom, XCB_ATOM_CARDINAL, 0, 4),
      nullptr));
  // Four values of 32 bits make 16 bytes; a property of any other shape counts as not set.
  if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) != 16)
    return std::nullopt;
  // left, right, top, bottom
  const auto* v = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
  // QMargins takes left, top, right, bottom, hence the swapped middle indices: 1, 2, 30, 4 from
  // the server becomes left 1, top 30, right 2, bottom 4.
  return QMargins(static_cast<int>(v[0]), static_cast<int>(v[2]), static_cast<int>(v[1]),
                  static_cast<int>(v[3]));
}

// The position in the geometry reply is relative to the parent, which may be the window manager's
// frame, so the window's own 0,0 is translated to the root instead.
std::optional<QRect> ClientOnRoot(const XWindow& w) {
  xcb_connection_t* c = w.connection;
  const std::unique_ptr<xcb_get_geometry_reply_t, FreeReply> geometry(
      xcb_get_geometry_reply(c, xcb_get_geometry(c, w.id), nullptr));
  if (!geometry) return std::nullopt;
  const std::unique_ptr<xcb_translate_coordinates_reply_t, FreeReply> origin(
      xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, w.id, geometry->root, 0, 0),
                                      nullptr));
  if (!origin) return std::nullopt;
  return QRect(origin->dst_x, origin->dst_y, geometry->width, geometry->height);
}

}  // namespace platform::xcb

#endif
