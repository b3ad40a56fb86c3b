#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QRectF>
#include <QSizeF>
#include <optional>

#include "platform/client_pixels.h"

class QWidget;

namespace platform {

// The frame the window manager draws around a top-level window, in the
// window's own (logical) pixels like its geometry, read from the window
// system at the moment of the call; the window system tells it in the
// device's pixels, which at a scale of 2 are half as large (an odd width
// there comes out rounded). Qt's own figure can
// lag behind a change of the frame (a window leaving the maximised state keeps
// the maximised frame for a while). Empty when the window system does not
// tell (no window manager yet, or a platform without the information).
std::optional<QMargins> WindowManagerFrame(const QWidget* window);

// Between the window system's device pixels and Qt's logical ones, each
// screen by its own origin and scale (the screen `logical` lies on, or the
// one the device rectangle's top-left corner lies on).
QPoint ToDevice(const QWidget* window, QPointF logical);
QRectF ToLogical(const QWidget* window, const QRect& device);

// The outer rectangle of a top-level window, frame included: its client
// rectangle grown by WindowManagerFrame, or Qt's frame geometry where the
// window system does not tell.
QRect OuterPixels(const QWidget* window);

// Whether the frame around a top-level window is known: told by the window
// system, or a frame of Qt's own figure that holds the client area.
bool FrameKnown(const QWidget* window);

// The outer rectangle in the window's own pixels, exact to the device's pixel,
// of a shown window, where the scale is not 1 and the window system tells it;
// empty elsewhere.
std::optional<QRectF> ExactOuterPixels(const QWidget* window);

// The frame's width (left and right together) and height (top and bottom) in
// the window's own pixels, exact, where the scale is not 1 and the window
// system tells it; empty elsewhere.
std::optional<QSizeF> ExactFrameSize(const QWidget* window);

// The outer rectangle in the window's own pixels, exact to the device's pixel:
// at a scale other than 1 a pixel of the device is a fraction of the
// window's, and the window system tells the rectangle in the device's. Where
// it does not tell, OuterPixels.
QRectF OuterPixelsF(const QWidget* window);

// Moves a top-level window so that its frame's top-left corner stands at
// `topLeft` (the window's own pixels, fractions allowed), on the nearest
// pixel of the device. QWidget::move does that by Qt's own figure of the
// frame, which can lag behind the window manager's (or be none yet), sends
// Qt's figure of the size with it, which can be older than the window
// manager's, and at a scale other than 1 moves on whole pixels of the
// window's own only: a shown window whose frame the window system tells
// moves through the window system instead, its size left as the window
// manager has it. A later resize through Qt moves the window back to Qt's
// own place, so a resize comes before this move.
void MoveFrameTo(QWidget* window, QPointF topLeft);

// Resizes a top-level window so that its outer size, frame included, is
// `outer` (the window's own pixels, fractions allowed), as near as the window
// system allows: at a scale other than 1 the client size is a whole number of
// the window's own pixels and the frame may not be, so the outer size can
// come out one pixel of the device smaller. Qt's resize also moves the window
// to Qt's own nearest place; MoveFrameTo after it puts it exactly.
void ResizeOuterTo(QWidget* window, QSizeF outer);

// Moves a top-level window so that its outer rectangle stands centred in
// `area` (the window's own pixels), to the device's pixel: half the room on
// each side, the odd pixel to the right and below.
void CentreFrameOn(QWidget* window, const QRect& area);

}  // namespace platform
