#pragma once

namespace platform {

// Takes every shown top-level window of the program off the screen at once and
// sends the request on its way before returning: on X11 each window is unmapped
// and Qt's X connection flushed, so the X server removes them now rather than
// when the process has ended. Qt still counts the windows as shown; the
// connection stays open. Elsewhere (Wayland, offscreen, Windows) this does
// nothing: the windows go as the program hides them or ends.
void TakeWindowsOffScreenNow();

}  // namespace platform
