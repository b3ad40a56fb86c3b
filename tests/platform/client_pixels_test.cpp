/*
 * Checks the conversions between device pixels and a window's own pixels, at whole and fractional
 * scales. One table covers the client size left when a frame is taken off a window, the other the
 * sides of a frame in the window's own pixels. Both are held to exact whole numbers, because an
 * error of one pixel would make a window shrink or grow when its size is read back and set again.
 */
#include "platform/client_pixels.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

struct ClientCase {
  const char* what;
  // Not whole at every scale: 479 device pixels at 1.5 are 319.33.
  double outer;  // the window's own pixels
  int frame;     // the device's pixels
  double ratio;
  int client;  // the window's own pixels
};

// googletest prints a parameter through this, so a failing row is told by its description.
std::ostream& operator<<(std::ostream& os, const ClientCase& c) { return os << c.what; }

class ClientPixelsTest : public testing::TestWithParam<ClientCase> {};

TEST_P(ClientPixelsTest, NearestClientSizeNeverLargerOnAHalf) {
  const ClientCase& c = GetParam();
  // Taken in device pixels first: 320 at scale 2 is 640, less 25 is 615, halved 307.5, which goes
  // down to 307. At 1.5, 480 less 25 is 455, or 303.33, so 303.
  EXPECT_EQ(platform::ClientPixels(c.outer, c.frame, c.ratio), c.client);
}

// openbox's frame: 2 device pixels across, 25 down.
INSTANTIATE_TEST_SUITE_P(
    Scales, ClientPixelsTest,
    testing::Values(
        ClientCase{"scale 1: the frame taken off whole", 320, 25, 1.0, 295},
        ClientCase{"scale 2, an even frame: exact", 480, 2, 2.0, 479},
        ClientCase{"scale 2, an odd frame: the half down (640 device -> 639)", 320, 25, 2.0, 307},
        ClientCase{"scale 2, the 639 read back gives the same client", 319.5, 25, 2.0, 307},
        ClientCase{"scale 2, a window filling 768 rows stays inside them", 384, 25, 2.0, 371},
        ClientCase{"scale 1.5: the nearest (455 device)", 320, 25, 1.5, 303},
        ClientCase{"scale 1.5: 479 read back gives the same client, no shrink", 479 / 1.5, 25, 1.5,
                   303},
        ClientCase{"scale 1.5, across: 718 device", 480, 2, 1.5, 479},
        ClientCase{"smaller than the frame: one pixel", 5, 25, 2.0, 1}));

}  // namespace

namespace {

struct FrameCase {
  const char* what;
  platform::FrameSides device;
  double ratio;
  platform::FrameSides logical;
};

std::ostream& operator<<(std::ostream& os, const FrameCase& c) { return os << c.what; }

class LogicalFrameTest : public testing::TestWithParam<FrameCase> {};

TEST_P(LogicalFrameTest, EachPairOfSidesRoundedAsAWhole) {
  const FrameCase& c = GetParam();
  // Opposite sides must add up to their rounded sum. At scale 2, 20 and 5 make 25, or 12.5, so 13:
  // the top takes 10 and the bottom the other 3. Across, 1 and 1 make 1 in all, given to the left.
  const platform::FrameSides got = platform::LogicalFrame(c.device, c.ratio);
  EXPECT_EQ(got.left, c.logical.left);
  EXPECT_EQ(got.top, c.logical.top);
  EXPECT_EQ(got.right, c.logical.right);
  EXPECT_EQ(got.bottom, c.logical.bottom);
}

// Sides as left, top, right, bottom: openbox's frame is 1, 20, 1, 5, a fixed
// dialog's 1, 20, 1, 1.
INSTANTIATE_TEST_SUITE_P(
    Scales, LogicalFrameTest,
    testing::Values(
        FrameCase{"scale 1: as told", {1, 20, 1, 5}, 1.0, {1, 20, 1, 5}},
        FrameCase{"scale 2: 2 across is 1, 25 down the nearest 13", {1, 20, 1, 5}, 2.0,
                  {1, 10, 0, 3}},
        FrameCase{"scale 2, a fixed dialog: 21 down is 11", {1, 20, 1, 1}, 2.0, {1, 10, 0, 1}},
        FrameCase{"scale 1.5: 2 across is 1, 25 down 17", {1, 20, 1, 5}, 1.5, {1, 13, 0, 4}},
        FrameCase{"scale 1.25: 3 across is 2, 7 down 6", {2, 5, 1, 2}, 1.25, {2, 4, 0, 2}},
        FrameCase{"no frame", {0, 0, 0, 0}, 2.0, {0, 0, 0, 0}}));

}  // namespace
