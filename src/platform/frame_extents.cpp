#include "platform/frame_extents.h"

#include <QWidget>

#if defined(PN_HAVE_XCB)
#include <xcb/xcb.h>

#include <QGuiApplication>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#endif

namespace platform {

#if defined(PN_HAVE_XCB)
namespace {
struct FreeReply {
  void operator()(void* reply) const { std::free(reply); }
};

xcb_atom_t FrameExtentsAtom(xcb_connection_t* c) {
  static xcb_atom_t atom = XCB_ATOM_NONE;
  if (atom == XCB_ATOM_NONE) {
    static constexpr char kName[] = "_NET_FRAME_EXTENTS";
    const std::unique_ptr<xcb_intern_atom_reply_t, FreeReply> reply(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, sizeof kName - 1, kName), nullptr));
    if (reply) atom = reply->atom;
  }
  return atom;
}
}  // namespace

std::optional<QMargins> WindowManagerFrame(const QWidget* window) {
  if (window == nullptr || !window->isWindow() || !window->testAttribute(Qt::WA_WState_Created))
    return std::nullopt;
  const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (x11 == nullptr) return std::nullopt;  // not on X11
  xcb_connection_t* c = x11->connection();
  if (c == nullptr) return std::nullopt;  // an X11 interface without a connection (offscreen)
  const xcb_atom_t atom = FrameExtentsAtom(c);
  if (atom == XCB_ATOM_NONE) return std::nullopt;
  const auto id = static_cast<xcb_window_t>(window->winId());
  const std::unique_ptr<xcb_get_property_reply_t, FreeReply> reply(xcb_get_property_reply(
      c, xcb_get_property(c, 0, id, atom, XCB_ATOM_CARDINAL, 0, 4), nullptr));
  if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) != 16)
    return std::nullopt;
  // left, right, top, bottom, in the X server's pixels, which are the
  // device's: in the window's own pixels at its scale, as its geometry is.
  const auto* v = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
  // Each pair of opposite sides is rounded as a whole, so the outer size is
  // as near as the window's pixels allow.
  const qreal ratio = window->devicePixelRatioF();
  const auto logical = [ratio](std::uint32_t device) {
    return static_cast<int>(std::lround(static_cast<double>(device) / ratio));
  };
  const int left = logical(v[0]);
  const int top = logical(v[2]);
  return QMargins(left, top, logical(v[0] + v[1]) - left, logical(v[2] + v[3]) - top);
}

#else

std::optional<QMargins> WindowManagerFrame(const QWidget*) { return std::nullopt; }

#endif

QRect OuterPixels(const QWidget* window) {
  if (const auto frame = WindowManagerFrame(window)) return window->geometry().marginsAdded(*frame);
  return window->frameGeometry();
}

void MoveFrameTo(QWidget* window, QPoint topLeft) {
  if (const auto frame = WindowManagerFrame(window)) {
    const QPoint qtFrame = window->geometry().topLeft() - window->frameGeometry().topLeft();
    topLeft += QPoint(frame->left(), frame->top()) - qtFrame;
  }
  window->move(topLeft);
}

}  // namespace platform
