#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <optional>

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

// The outer rectangle of a top-level window, frame included: its client
// rectangle grown by WindowManagerFrame, or Qt's frame geometry where the
// window system does not tell.
QRect OuterPixels(const QWidget* window);

// Moves a top-level window so that its frame's top-left corner stands at
// `topLeft`. QWidget::move does that by Qt's own figure of the frame, which can
// lag behind the window manager's; the difference is made good.
void MoveFrameTo(QWidget* window, QPoint topLeft);

}  // namespace platform
