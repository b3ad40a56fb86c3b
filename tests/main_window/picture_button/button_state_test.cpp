/*
 * Plays mouse and key events through NextButtonStep and checks the face and the action flag that
 * come back from each one. The test itself holds the face and hands it back in with the next
 * event, so the steps of a sequence depend on their order and the first one starts from Up. Each
 * sequence becomes one test case of its own, named after the sequence.
 */
#include "main_window/picture_button/button_state.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using Kind = ButtonEventKind;
constexpr ButtonFace kUp = ButtonFace::Up;
constexpr ButtonFace kDown = ButtonFace::Down;
constexpr int kLeft = kLeftMouseButton;
constexpr int kRight = kRightMouseButton;

// A 10 x 20 pixel face at 15 twips per pixel.
constexpr core::TwipSize kFace{150, 300};

struct Step {
  ButtonEvent event;
  ButtonStep expected;
};

// For a press or release, buttons is the one button that changed; for a move it is the mask of
// those held. The default position (50, 50) lies well inside the face of 150 by 300 twips.
ButtonEvent Press(int buttons, int x = 50, int y = 50) {
  return {Kind::MousePress, buttons, {x, y}};
}
ButtonEvent Move(int buttons, int x, int y) { return {Kind::MouseMove, buttons, {x, y}}; }
ButtonEvent Release(int buttons, int x = 50, int y = 50) {
  return {Kind::MouseRelease, buttons, {x, y}};
}
constexpr ButtonEvent kKeyDown{Kind::KeyDown, 0, {}};
constexpr ButtonEvent kKeyUp{Kind::KeyUp, 0, {}};

// These name the face after the step, not a change: a second key down on a face already down is
// expected to give kShowsDown again.
constexpr ButtonStep kShowsDown{kDown, false};
constexpr ButtonStep kShowsUp{kUp, false};
// The face is up again in the same step that asks for the action, so a caller can show it before
// running the action.
constexpr ButtonStep kUpThenAction{kUp, true};

struct Sequence {
  // Ends up in the test name, so it must be unique in the list and hold only letters, digits and
  // underscores.
  std::string name;
  std::vector<Step> steps;  // fed in order to a button that starts Up
};

// GoogleTest finds this by argument-dependent lookup; without it a failing case would be printed
// as raw bytes.
void PrintTo(const Sequence& sequence, std::ostream* os) { *os << sequence.name; }

class ButtonStateTest : public testing::TestWithParam<Sequence> {};

TEST_P(ButtonStateTest, EveryStepGivesTheExpectedFaceAndAction) {
  ButtonFace face = kUp;
  int index = 0;
  for (const Step& step : GetParam().steps) {
    const ButtonStep got = NextButtonStep(face, step.event, kFace);
    EXPECT_EQ(got, step.expected) << "step " << index;
    // Carries on from the face returned, not the one expected, so one wrong step can make later
    // ones fail too: read the lowest step index first.
    face = got.face;
    ++index;
  }
}

// Positions are in twips, so 151, 301 and -1 miss the face by a small part of a pixel. In
// RightHeldWhileLeftPressed the left press gives Down, the drag to x = 400 Up, the return to x =
// 60 Down, and the left release Up with the action; the right release after it must not run the
// action again.
INSTANTIATE_TEST_SUITE_P(
    Sequences, ButtonStateTest,
    testing::Values(
        Sequence{"ClickInside", {{Press(kLeft), kShowsDown}, {Release(kLeft), kUpThenAction}}},
        Sequence{"ReleaseOnTheTopLeftCorner",
                 {{Press(kLeft, 0, 0), kShowsDown}, {Release(kLeft, 0, 0), kUpThenAction}}},
        // X = W and Y = H are the first positions past the face, still inside.
        Sequence{"DragToTheRightAndBottomEdgesAndRelease",
                 {{Press(kLeft), kShowsDown},
                  {Move(kLeft, 150, 300), kShowsDown},
                  {Release(kLeft, 150, 300), kUpThenAction}}},
        Sequence{"OneTwipPastTheRightEdge",
                 {{Press(kLeft), kShowsDown},
                  {Move(kLeft, 151, 100), kShowsUp},
                  {Release(kLeft, 151, 100), kShowsUp}}},
        Sequence{"OneTwipPastTheBottomEdge",
                 {{Press(kLeft), kShowsDown},
                  {Move(kLeft, 100, 301), kShowsUp},
                  {Release(kLeft, 100, 301), kShowsUp}}},
        Sequence{"OneTwipLeftOfTheFace",
                 {{Press(kLeft), kShowsDown},
                  {Move(kLeft, -1, 100), kShowsUp},
                  {Release(kLeft, -1, 100), kShowsUp}}},
        Sequence{"DragOutAndBackIn",
                 {{Press(kLeft), kShowsDown},
                  {Move(kLeft, 50, -40), kShowsUp},
                  {Move(kLeft, 50, 40), kShowsDown},
                  {Release(kLeft), kUpThenAction}}},
        // Without a move between, a release outside must not leave the face down.
        Sequence{"ReleaseOutsideWithNoMoveBefore",
                 {{Press(kLeft), kShowsDown}, {Release(kLeft, 900, 50), kShowsUp}}},
        Sequence{"RightButtonAlone",
                 {{Press(kRight), kShowsUp},
                  {Move(kRight, 60, 60), kShowsUp},
                  {Release(kRight), kShowsUp}}},
        Sequence{"MiddleButtonAlone",
                 {{Press(kMiddleMouseButton), kShowsUp}, {Release(kMiddleMouseButton), kShowsUp}}},
        Sequence{"RightHeldWhileLeftPressed",
                 {{Press(kRight), kShowsUp},
                  {Press(kLeft), kShowsDown},
                  {Move(kLeft | kRight, 400, 50), kShowsUp},
                  {Move(kLeft | kRight, 60, 50), kShowsDown},
                  {Release(kLeft), kUpThenAction},
                  {Release(kRight), kShowsUp}}},
        Sequence{"RightClickedWhileLeftHeld",
                 {{Press(kLeft), kShowsDown},
                  {Press(kRight), kShowsDown},
                  {Release(kRight), kShowsDown},
                  {Release(kLeft), kUpThenAction}}},
        Sequence{"MoveWithNoButtonHeld", {{Move(0, 50, 50), kShowsUp}}},
        // A held key repeats only its down effect.
        Sequence{"KeyHeldThenReleased",
                 {{kKeyDown, kShowsDown}, {kKeyDown, kShowsDown}, {kKeyUp, kUpThenAction}}},
        Sequence{"KeyUpWithoutKeyDown", {{kKeyUp, kUpThenAction}}}),
    [](const testing::TestParamInfo<Sequence>& info) { return info.param.name; });

}  // namespace
