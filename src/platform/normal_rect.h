#pragma once

#include <optional>

namespace platform {

// A rectangle in the X server's pixels, which are the device's.
struct DeviceRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool operator==(const DeviceRect&) const = default;
};

enum class WmState { Normal, Maximised, Minimised };

// What the window system holds of a top-level window at one moment: the
// state the window manager has set, the client area and the frame the
// window manager has told.
struct WmSnapshot {
  WmState state = WmState::Normal;
  DeviceRect client;
  int frameLeft = 0;
  int frameTop = 0;
  int frameRight = 0;
  int frameBottom = 0;
};

// The client area grown by the frame.
DeviceRect OuterOf(const WmSnapshot& s);

// Follows a window through what the window manager reports and keeps the
// normal rectangle the user last saw. A window manager changes the state,
// the frame and the geometry one after the other, in an order of its own, so
// a snapshot taken between them can show the normal state with the maximised
// geometry, or the maximised geometry a moment before the maximised state: a
// normal snapshot with the client size last seen maximised is the window on
// its way back, and a normal rectangle that turns out to be the maximised
// one gives way to the one before it.
class NormalTrack {
 public:
  // Takes the next snapshot; true when it shows the window standing in its
  // normal state (not on its way into or out of another).
  bool Seen(const WmSnapshot& s);
  // The outer rectangle of the last such snapshot; empty before the first.
  std::optional<DeviceRect> LastNormalOuter() const;

 private:
  // Whether the last normal snapshot had the maximised geometry already: the
  // window manager moved the window before it set the state.
  bool TakenForNormalWhileMaximising() const;

  struct Seen_ {
    DeviceRect client;
    DeviceRect outer;
  };
  std::optional<Seen_> normal_;
  std::optional<Seen_> before_;  // the one before normal_
  std::optional<DeviceRect> maximisedClient_;
};

}  // namespace platform
