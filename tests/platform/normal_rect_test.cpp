/*
 * Feeds sequences of window snapshots to a fresh tracker and checks what it answers to each one
 * and which outer rectangle it holds at the end. The sequences replay the orders in which state,
 * frame and geometry can change around maximising, minimising and restoring, where the state in a
 * snapshot can run ahead of its geometry or lag behind it.
 */
#include "platform/normal_rect.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <vector>

namespace {

using platform::DeviceRect;
using platform::WmSnapshot;
using platform::WmState;

// openbox on a 1024 x 768 screen: a frame of 1, 20, 1, 5 in the normal
// state and 0, 19, 0, 0 maximised.
WmSnapshot Normal(DeviceRect client) { return {WmState::Normal, client, 1, 20, 1, 5}; }
WmSnapshot Maximised(DeviceRect client) { return {WmState::Maximised, client, 0, 19, 0, 0}; }
// The frame is that of Normal, so a window minimised at an unchanged place differs from a normal
// one by its state alone.
WmSnapshot Minimised(DeviceRect client) { return {WmState::Minimised, client, 1, 20, 1, 5}; }

// Client rectangles are x, y, width, height and frames left, top, right, bottom. Here 81 - 1 = 80,
// 80 - 20 = 60, 478 + 1 + 1 = 480 and 295 + 20 + 5 = 320.
const DeviceRect kAt80{81, 80, 478, 295};   // outer 80 60 480 320
const DeviceRect kAt200{201, 220, 478, 295};  // outer 200 200 480 320
const DeviceRect kFull{0, 19, 1024, 749};   // outer 0 0 1024 768
const DeviceRect kOuter80{80, 60, 480, 320};
const DeviceRect kOuter200{200, 200, 480, 320};

struct Step {
  WmSnapshot seen;
  // The answer depends on the steps before: kFull in the normal state with the frame 0 19 0 0 is
  // false after a maximised snapshot but true after a normal one.
  bool standsNormal;  // what Seen answers
};

struct TrackCase {
  const char* what;
  std::vector<Step> steps;
  std::optional<DeviceRect> lastNormal;
};

// GoogleTest prints a failing parameter through this; without it the case would show as raw bytes.
std::ostream& operator<<(std::ostream& os, const TrackCase& c) { return os << c.what; }

class NormalTrackTest : public testing::TestWithParam<TrackCase> {};

TEST_P(NormalTrackTest, KeepsTheNormalRectangleLastSeen) {
  const TrackCase& c = GetParam();
  platform::NormalTrack track;
  for (std::size_t i = 0; i < c.steps.size(); ++i)
    EXPECT_EQ(track.Seen(c.steps[i].seen), c.steps[i].standsNormal) << "step " << i;
  // Asked after the last step, because a Maximised snapshot can take back the rectangle that the
  // step before it gave.
  EXPECT_EQ(track.LastNormalOuter(), c.lastNormal);
}

// In the last case kFull with the normal frame counts as normal, though the same snapshot is
// refused on the way back from maximised: kAt80 has ended the restore in between. Its outer
// rectangle is 0 - 1, 19 - 20, 1024 + 2 and 749 + 25.
INSTANTIATE_TEST_SUITE_P(
    Sequences, NormalTrackTest,
    testing::Values(
        TrackCase{"nothing seen yet", {}, std::nullopt},
        TrackCase{"a normal window, frame included", {{Normal(kAt80), true}}, kOuter80},
        TrackCase{"moved by the user: the newest place",
                  {{Normal(kAt80), true}, {Normal(kAt200), true}},
                  kOuter200},
        TrackCase{"a maximised start is never taken for normal",
                  {{Maximised(kFull), false}, {Maximised(kFull), false}},
                  std::nullopt},
        // The state first, then the frame, the client's place in it, the size.
        TrackCase{"restored: the steps on the way back are not normal",
                  {{Maximised(kFull), false},
                   {{WmState::Normal, kFull, 0, 19, 0, 0}, false},
                   {Normal(kFull), false},
                   {Normal({1, 20, 1024, 749}), false},
                   {Normal(kAt80), true}},
                  kOuter80},
        TrackCase{"maximised with the state first: the normal place stays",
                  {{Normal(kAt80), true},
                   {Maximised(kAt80), false},
                   {Maximised(kFull), false}},
                  kOuter80},
        // The geometry first, the state after it.
        TrackCase{"maximised with the geometry first: the rectangle before it",
                  {{Normal(kAt80), true},
                   {{WmState::Normal, kFull, 0, 19, 0, 0}, true},
                   {Maximised(kFull), false}},
                  kOuter80},
        TrackCase{"restored after a maximise with the geometry first",
                  {{Normal(kAt80), true},
                   {{WmState::Normal, kFull, 0, 19, 0, 0}, true},
                   {Maximised(kFull), false},
                   {Normal(kAt200), true}},
                  kOuter200},
        TrackCase{"minimised and restored: the normal place stays",
                  {{Normal(kAt80), true}, {Minimised(kAt80), false}, {Normal(kAt80), true}},
                  kOuter80},
        TrackCase{"minimised from maximised, restored to maximised",
                  {{Normal(kAt80), true},
                   {Maximised(kFull), false},
                   {Minimised(kFull), false},
                   {Maximised(kFull), false}},
                  kOuter80},
        TrackCase{"sized by the user to the maximised client area after a restore",
                  {{Maximised(kFull), false},
                   {Normal(kAt80), true},
                   {Normal(kFull), true}},
                  DeviceRect{-1, -1, 1026, 774}}));

}  // namespace
