#pragma once

#include "core/geometry.h"

// The states of a picture button, free of any window code. The button keeps
// no state of its own beyond the face it shows.

enum class ButtonFace { Up, Down };

// Mouse buttons as a bit set.
inline constexpr int kLeftMouseButton = 1;
inline constexpr int kRightMouseButton = 2;
inline constexpr int kMiddleMouseButton = 4;

enum class ButtonEventKind { MousePress, MouseMove, MouseRelease, KeyDown, KeyUp };

struct ButtonEvent {
  ButtonEventKind kind = ButtonEventKind::MouseMove;
  // For a press or release the button that changed; for a move the buttons
  // held. Not used by key events.
  int buttons = 0;
  // The pointer in twips relative to the face's top-left corner.
  core::TwipPoint position;
};

struct ButtonStep {
  ButtonFace face = ButtonFace::Up;
  bool runAction = false;  // the face is set first, then the action runs
  bool operator==(const ButtonStep&) const = default;
};

// The face's area for hit-testing: the closed rectangle 0 <= X <= W,
// 0 <= Y <= H, so the first position past the right or bottom edge counts.
bool InsideFace(core::TwipPoint position, core::TwipSize face);

// What one event does to a button that shows `current` and whose face is
// `face` large.
ButtonStep NextButtonStep(ButtonFace current, const ButtonEvent& event, core::TwipSize face);
