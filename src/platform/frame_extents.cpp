#include "platform/frame_extents.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "core/geometry.h"
#include "core/monitors.h"

#if defined(PN_HAVE_XCB)
#include <cstdint>
#include <memory>

#include "platform/xcb_window.h"
#endif

namespace platform {
namespace {

#if defined(PN_HAVE_XCB)
using xcb::FreeReply;
using xcb::XWindow;
using xcb::XWindowOf;

std::optional<QMargins> DeviceFrame(const QWidget* window) {
  const auto w = XWindowOf(window);
  return w ? xcb::DeviceFrame(*w) : std::nullopt;
}

// Whether the window manager takes a requested position as that of the
// client area (static gravity) rather than that of the frame (the default).
bool StaticGravity(const XWindow& w) {
  const std::unique_ptr<xcb_get_property_reply_t, FreeReply> reply(
      xcb_get_property_reply(w.connection,
                             xcb_get_property(w.connection, 0, w.id, XCB_ATOM_WM_NORMAL_HINTS,
                                              XCB_ATOM_WM_SIZE_HINTS, 0, 18),
                             nullptr));
  if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) < 18 * 4)
    return false;
  const auto* v = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
  constexpr std::uint32_t kWinGravityFlag = 1U << 9;
  return (v[0] & kWinGravityFlag) != 0 && v[17] == XCB_GRAVITY_STATIC;
}

std::optional<QRect> DeviceOuter(const QWidget* window) {
  const auto w = XWindowOf(window);
  if (!w) return std::nullopt;
  const auto frame = xcb::DeviceFrame(*w);
  if (!frame) return std::nullopt;
  const auto client = xcb::ClientOnRoot(*w);
  if (!client) return std::nullopt;
  return client->marginsAdded(*frame);
}

// Asks the window manager to put the frame's top-left corner at `topLeft` in
// the device's pixels; Qt learns the new place from the window manager as
// from any other move. False where there is no X window with a known frame.
bool MoveFrameToDevice(QWidget* window, QPoint topLeft) {
  // A hidden window's move goes to the X server itself, which takes it for
  // the client area's; and the frame it had may be gone with it.
  if (!window->isVisible()) return false;
  const auto w = XWindowOf(window);
  if (!w) return false;
  const auto frame = xcb::DeviceFrame(*w);
  if (!frame) return false;
  if (StaticGravity(*w)) topLeft += QPoint(frame->left(), frame->top());
  const std::uint32_t values[] = {static_cast<std::uint32_t>(topLeft.x()),
                                  static_cast<std::uint32_t>(topLeft.y())};
  xcb_configure_window(w->connection, w->id, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, values);
  xcb_flush(w->connection);
  return true;
}

// Asks for the client size `device` (the device's pixels) of a shown window
// whose client on the X server has another size.
void ResizeOnServer(QWidget* window, QSize device) {
  if (!window->isVisible()) return;
  const auto w = XWindowOf(window);
  if (!w) return;
  const auto client = xcb::ClientOnRoot(*w);
  if (!client || client->size() == device) return;
  const std::uint32_t values[] = {static_cast<std::uint32_t>(device.width()),
                                  static_cast<std::uint32_t>(device.height())};
  xcb_configure_window(w->connection, w->id, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT,
                       values);
  xcb_flush(w->connection);
}

#else

std::optional<QMargins> DeviceFrame(const QWidget*) { return std::nullopt; }
std::optional<QRect> DeviceOuter(const QWidget*) { return std::nullopt; }
bool MoveFrameToDevice(QWidget*, QPoint) { return false; }
void ResizeOnServer(QWidget*, QSize) {}

#endif

// The window's own (logical) pixels are whole pixels of the device only at a
// scale of 1. At another scale Qt places and sizes a window on whole pixels
// of its own (every second pixel of the device's at 2), so positions there
// are given to the window system in the device's pixels instead.
bool Scaled(const QWidget* window) {
  return window != nullptr && window->devicePixelRatioF() != 1.0;
}

// Whole pixels, halves to even, as twips become pixels everywhere else.
int Whole(double px) { return static_cast<int>(core::RoundHalfEven(px)); }

// Qt keeps each screen's top-left corner in its logical coordinates and
// scales only the distance from it, each screen by its own factor: a point
// converts by the screen it lies on (the window's own where it lies on
// none).
const QScreen* ScreenOfLogical(const QWidget* window, QPointF logical) {
  for (const QScreen* screen : QGuiApplication::screens())
    if (QRectF(screen->geometry()).contains(logical)) return screen;
  return window->screen();
}

const QScreen* ScreenOfDevice(const QWidget* window, QPoint device) {
  for (const QScreen* screen : QGuiApplication::screens()) {
    const QRect g = screen->geometry();
    const QRectF native(g.topLeft(), QSizeF(g.size()) * screen->devicePixelRatio());
    if (native.contains(device)) return screen;
  }
  return window->screen();
}

}  // namespace

QPoint ToDevice(const QWidget* window, QPointF logical) {
  const QScreen* screen = ScreenOfLogical(window, logical);
  if (screen == nullptr) {
    const qreal ratio = window->devicePixelRatioF();
    return {Whole(logical.x() * ratio), Whole(logical.y() * ratio)};
  }
  const QPoint o = screen->geometry().topLeft();
  const qreal ratio = screen->devicePixelRatio();
  return {Whole(core::LogicalToDevice(logical.x(), o.x(), ratio)),
          Whole(core::LogicalToDevice(logical.y(), o.y(), ratio))};
}

// A device rectangle in logical pixels, by the screen its top-left corner
// lies on.
QRectF ToLogical(const QWidget* window, const QRect& device) {
  const QScreen* screen = ScreenOfDevice(window, device.topLeft());
  const qreal ratio = screen != nullptr ? screen->devicePixelRatio() : window->devicePixelRatioF();
  const QPointF o = screen != nullptr ? QPointF(screen->geometry().topLeft()) : QPointF();
  return QRectF(core::DeviceToLogical(device.x(), o.x(), ratio),
                core::DeviceToLogical(device.y(), o.y(), ratio), device.width() / ratio,
                device.height() / ratio);
}

namespace {

void MoveFrameToLogical(QWidget* window, QPoint topLeft) {
  if (const auto frame = WindowManagerFrame(window)) {
    const QPoint qtFrame = window->geometry().topLeft() - window->frameGeometry().topLeft();
    topLeft += QPoint(frame->left(), frame->top()) - qtFrame;
  }
  window->move(topLeft);
}

}  // namespace

std::optional<QMargins> WindowManagerFrame(const QWidget* window) {
  const auto device = DeviceFrame(window);
  if (!device) return std::nullopt;
  const FrameSides f = LogicalFrame(
      {device->left(), device->top(), device->right(), device->bottom()},
      window->devicePixelRatioF());
  return QMargins(f.left, f.top, f.right, f.bottom);
}

QRect OuterPixels(const QWidget* window) {
  if (const auto frame = WindowManagerFrame(window)) return window->geometry().marginsAdded(*frame);
  // Qt reads the frame from the window manager's own window around the
  // client, which a window manager that has just taken the window may not
  // have sized yet (KWin's is 1 x 1 at first): a frame that does not hold
  // the client is not known yet.
  const QRect qtFrame = window->frameGeometry();
  return qtFrame.contains(window->geometry()) ? qtFrame : window->geometry();
}

bool FrameKnown(const QWidget* window) {
  return WindowManagerFrame(window) || OuterPixels(window).size() != window->size();
}

std::optional<QRectF> ExactOuterPixels(const QWidget* window) {
  if (!Scaled(window) || !window->isVisible()) return std::nullopt;
  const auto device = DeviceOuter(window);
  if (!device) return std::nullopt;
  return ToLogical(window, *device);
}

std::optional<QSizeF> ExactFrameSize(const QWidget* window) {
  if (!Scaled(window) || !window->isVisible()) return std::nullopt;
  const auto frame = DeviceFrame(window);
  if (!frame) return std::nullopt;
  const qreal ratio = window->devicePixelRatioF();
  return QSizeF((frame->left() + frame->right()) / ratio, (frame->top() + frame->bottom()) / ratio);
}

QRectF OuterPixelsF(const QWidget* window) {
  return ExactOuterPixels(window).value_or(QRectF(OuterPixels(window)));
}

void MoveFrameTo(QWidget* window, QPointF topLeft) {
  // A shown window whose frame the window manager has told moves by that
  // frame: Qt turns a move into one of the client by its own figure of the
  // frame, which can still be none then (KWin tells the frame only once it
  // has mapped the window) and put the frame a title bar off.
  if (MoveFrameToDevice(window, ToDevice(window, topLeft))) return;
  MoveFrameToLogical(window, {Whole(topLeft.x()), Whole(topLeft.y())});
}

void ResizeOuterTo(QWidget* window, QSizeF outer) {
  QSize client;
  const auto frame = DeviceFrame(window);
  if (Scaled(window) && frame) {
    const qreal ratio = window->devicePixelRatioF();
    client = QSize(ClientPixels(outer.width(), frame->left() + frame->right(), ratio),
                   ClientPixels(outer.height(), frame->top() + frame->bottom(), ratio));
  } else {
    const QSize qtFrame = OuterPixels(window).size() - window->size();
    client = QSize(std::max(Whole(outer.width()) - qtFrame.width(), 1),
                   std::max(Whole(outer.height()) - qtFrame.height(), 1));
  }
  // Qt asks for a size only when it differs from its own figure, which is
  // the size it asked for last: a request the window manager did not carry
  // out (KWin can drop one while it takes the window on) would leave the
  // window at the old size for good. Such a size goes to the window system
  // itself.
  const bool asked = window->size() == client;
  window->resize(client);
  if (asked) ResizeOnServer(window, client * window->devicePixelRatioF());
}

void CentreFrameOn(QWidget* window, const QRect& area) {
  // By the window manager's frame where it tells it, as MoveFrameTo.
  if (window->isVisible()) {
    if (const auto outer = DeviceOuter(window)) {
      const qreal ratio = window->devicePixelRatioF();
      const QRect room(ToDevice(window, area.topLeft()),
                       QSize(Whole(area.width() * ratio), Whole(area.height() * ratio)));
      // Half the room on each side, the odd pixel to the right and below.
      if (MoveFrameToDevice(window, {room.x() + (room.width() - outer->width()) / 2,
                                     room.y() + (room.height() - outer->height()) / 2}))
        return;
    }
  }
  const QSize outer = OuterPixels(window).size();
  MoveFrameToLogical(window, {area.x() + (area.width() - outer.width()) / 2,
                              area.y() + (area.height() - outer.height()) / 2});
}

}  // namespace platform
