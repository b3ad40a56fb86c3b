#pragma once

// The X connection behind a top-level window, for the code that reads what
// the window manager has told (frame_extents.cpp, wm_watch.cpp).
#if defined(PN_HAVE_XCB)

#include <xcb/xcb.h>

#include <QMargins>
#include <QRect>
#include <cstdlib>
#include <optional>
#include <string_view>

class QWidget;

namespace platform::xcb {

struct FreeReply {
  void operator()(void* reply) const { std::free(reply); }
};

// The X connection and window of a top-level window the X server has made.
struct XWindow {
  xcb_connection_t* connection;
  xcb_window_t id;
};

// Qt's X connection; null where the program does not run on X11.
xcb_connection_t* QtConnection();
std::optional<XWindow> XWindowOf(const QWidget* window);

// The atom of `name`, asked once per name; XCB_ATOM_NONE when the server
// does not know it.
xcb_atom_t Atom(xcb_connection_t* c, std::string_view name);

// _NET_FRAME_EXTENTS of the window in the X server's pixels, which are the
// device's; empty until the window manager has set it.
std::optional<QMargins> DeviceFrame(const XWindow& w);

// The client area on the screen, in the device's pixels.
std::optional<QRect> ClientOnRoot(const XWindow& w);

}  // namespace platform::xcb

#endif
