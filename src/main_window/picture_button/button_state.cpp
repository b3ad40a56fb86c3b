#include "main_window/picture_button/button_state.h"

bool InsideFace(core::TwipPoint position, core::TwipSize face) {
  return position.x >= 0 && position.x <= face.width && position.y >= 0 &&
         position.y <= face.height;
}

ButtonStep NextButtonStep(ButtonFace current, const ButtonEvent& event, core::TwipSize face) {
  const bool left = (event.buttons & kLeftMouseButton) != 0;
  switch (event.kind) {
    case ButtonEventKind::MousePress:
      return left ? ButtonStep{ButtonFace::Down, false} : ButtonStep{current, false};
    case ButtonEventKind::MouseMove:
      if (!left) return {current, false};
      return {InsideFace(event.position, face) ? ButtonFace::Down : ButtonFace::Up, false};
    case ButtonEventKind::MouseRelease:
      if (!left) return {current, false};
      // Outside, the face is normally Up already since the last move; setting
      // it Up here also covers a release that no move came before, which
      // would otherwise leave the button looking pressed.
      return {ButtonFace::Up, InsideFace(event.position, face)};
    case ButtonEventKind::KeyDown:
      return {ButtonFace::Down, false};
    case ButtonEventKind::KeyUp:
      return {ButtonFace::Up, true};
  }
  return {current, false};
}
