#include <gtest/gtest.h>

#include "core/app_state.h"
#include "customise/cus_placement.h"
#include "customise/stm_cus_layout.h"
#include "customise/sty_cus_layout.h"
#include "platform/client_pixels.h"

namespace {

using core::TwipLine;
using core::TwipRect;
using namespace customise;

// 150 twips per unit, labels 180 high, "Caption:" 705 and "Text:" 495 wide,
// the caption field 276 high, pictures 420 x 210.
const StyCusMeasures kMeasures{{705, 180}, {495, 180}, 276, {420, 210}, {420, 210}};
constexpr core::TwipSize kUnit{150, 150};

StyCusLayout Opened(core::TwipSize client) {
  // The layout on opening, then the re-layout of the first showing.
  return RelayoutStyCus(LayoutStyCus(kUnit, client, kMeasures), client);
}

TEST(StyCusLayoutTest, WorkedExampleOnOpening) {
  const StyCusLayout l = Opened({8400, 4800});
  EXPECT_EQ(l.ok, (TwipRect{60, 4353, 1050, 375}));
  EXPECT_EQ(l.cancel, (TwipRect{1170, 4353, 1050, 375}));
  EXPECT_EQ(l.list, (TwipRect{60, 60, 2175, 4245}));
  EXPECT_EQ(l.caption.twin, (TwipRect{2295, 60, 705, 180}));
  EXPECT_EQ(l.caption.up, (TwipRect{2283, 48, 705, 180}));
  EXPECT_EQ(l.field, (TwipRect{2295, 300, 6045, 276}));
  EXPECT_EQ(l.text.twin, (TwipRect{2295, 636, 495, 180}));
  EXPECT_EQ(l.text.up, (TwipRect{2283, 624, 495, 180}));
  EXPECT_EQ(l.del, (TwipRect{7440, 624, 420, 210}));
  EXPECT_EQ(l.import, (TwipRect{7896, 624, 420, 210}));
  EXPECT_EQ(l.boxes, (TwipRect{2295, 852, 6045, 3888}));
  EXPECT_EQ(StyCusFollowLimit(l), (core::TwipSize{3810, 972}));
  EXPECT_EQ(l.frame[0], (TwipLine{0, 0, 8388, 0}));
  EXPECT_EQ(l.frame[3], (TwipLine{0, 4788, 8400, 4788}));
}

TEST(StyCusLayoutTest, ResizingFollowsDownToTheLimitsAndStopsBelowThem) {
  const StyCusLayout start = Opened({8400, 4800});
  struct {
    const char* name;
    core::TwipSize client;
    int fieldWidth, boxWidth, delLeft, boxHeight, okTop, listHeight;
  } const cases[] = {
      {"Larger", {9000, 6000}, 6645, 6645, 8040, 5088, 5553, 5445},
      {"AtTheLimits", {3810, 972}, 1455, 1455, 2850, 60, 525, 417},
      // Below MinW the pictures stand 60 twips right of "Text:" and the
      // widths stay; below MinH nothing vertical moves.
      {"NarrowerThanTheLimit", {3000, 4800}, 6045, 6045, 2850, 3888, 4353, 4245},
      {"LowerThanTheLimit", {8400, 900}, 6045, 6045, 7440, 3888, 4353, 4245},
      {"Tiny", {30, 20}, 6045, 6045, 2850, 3888, 4353, 4245},
  };
  for (const auto& c : cases) {
    const StyCusLayout l = RelayoutStyCus(start, c.client);
    EXPECT_EQ(l.field.width, c.fieldWidth) << c.name;
    EXPECT_EQ(l.boxes.width, c.boxWidth) << c.name;
    EXPECT_EQ(l.del.left, c.delLeft) << c.name;
    EXPECT_EQ(l.import.left, c.delLeft + 456) << c.name;
    EXPECT_EQ(l.boxes.height, c.boxHeight) << c.name;
    EXPECT_EQ(l.ok.top, c.okTop) << c.name;
    EXPECT_EQ(l.cancel.top, c.okTop) << c.name;
    EXPECT_EQ(l.list.height, c.listHeight) << c.name;
    // What never moves after opening.
    EXPECT_EQ(l.list.width, 2175) << c.name;
    EXPECT_EQ(l.boxes.top, 852) << c.name;
    EXPECT_EQ(l.field.left, 2295) << c.name;
  }
  // The frame follows while the client area is more than 24 twips high.
  EXPECT_EQ(RelayoutStyCus(start, {3000, 25}).frame[3], (TwipLine{0, 13, 3000, 13}));
  EXPECT_EQ(RelayoutStyCus(start, {3000, 24}).frame, start.frame);
}

TEST(StyCusLayoutTest, ASmallRememberedWindowOpensWithoutNegativeSizes) {
  const StyCusLayout l = Opened({1500, 600});
  EXPECT_EQ(l.field.width, 0);
  EXPECT_EQ(l.boxes.width, 0);
  EXPECT_EQ(l.boxes.height, 0);
  EXPECT_EQ(l.list.height, 45);
}

TEST(StyCusLayoutTest, ALargerLabelSizeMovesTheFieldAndTheBoxesDown) {
  StyCusMeasures m = kMeasures;
  m.captionLabel = {1100, 285};
  m.textLabel = {780, 285};
  m.fieldHeight = 360;
  const StyCusLayout l = RelayoutStyCus(LayoutStyCus(kUnit, {8400, 4800}, m), {8400, 4800});
  EXPECT_EQ(l.field.top, 405);
  EXPECT_EQ(l.text.twin.top, 825);
  EXPECT_EQ(l.boxes.top, 1146);
  EXPECT_EQ(l.ok, (TwipRect{60, 4353, 1050, 375}));
}

TEST(StmCusLayoutTest, WorkedExample) {
  const core::TwipSize client = StmCusClientSize(kUnit);
  EXPECT_EQ(client, (core::TwipSize{5250, 2250}));
  const StmCusLayout l = LayoutStmCus(kUnit, client, {705, 180}, 276);
  EXPECT_EQ(l.list, (TwipRect{60, 60, 2250, 2130}));
  EXPECT_EQ(l.label.twin, (TwipRect{2370, 72, 705, 180}));
  EXPECT_EQ(l.label.up, (TwipRect{2358, 60, 705, 180}));
  EXPECT_EQ(l.field, (TwipRect{2370, 300, 2820, 276}));
  EXPECT_EQ(l.ok, (TwipRect{2559, 1755, 1125, 375}));
  EXPECT_EQ(l.cancel, (TwipRect{3876, 1755, 1125, 375}));
  EXPECT_EQ(l.frame[0], (TwipLine{0, 0, 5238, 0}));
  EXPECT_EQ(l.frame[3], (TwipLine{0, 2238, 5250, 2238}));
  // A larger label size: the field starts lower, the window keeps its size.
  EXPECT_EQ(LayoutStmCus(kUnit, client, {1100, 285}, 360).field.top, 405);
  EXPECT_EQ(StmCusClientSize({120, 120}), (core::TwipSize{4200, 1800}));
}

TEST(CusPlacementTest, EachRememberedValueCountsByItself) {
  const core::TwipSize screen{12000, 9000};
  const core::TwipSize frame{60, 420};
  struct {
    const char* name;
    StyCusRemembered remembered;
    TwipRect outer;
  } const cases[] = {
      // Client 8400 x 4800 inside the frame, centred.
      {"FirstOpening",
       {core::NotPlaced, core::NotPlaced, core::NotPlaced, core::NotPlaced},
       {1770, 1890, 8460, 5220}},
      {"AllRemembered", {300, 450, 6000, 4000}, {450, 300, 6000, 4000}},
      {"LeftOffTheScreen", {300, -15, 6000, 4000}, {3000, 300, 6000, 4000}},
      {"TopAbove65500", {65501, 0, 6000, 4000}, {0, 2500, 6000, 4000}},
      {"EdgesOfTheRange", {65500, 0, 0, 65500}, {0, 65500, 0, 65500}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(StyCusOpeningOuter(c.remembered, frame, kUnit, screen, {}), c.outer) << c.name;

  // The stamp dialog: centred first, then each remembered axis.
  EXPECT_EQ(OpeningPosition(-1, 900, screen, {5310, 2670}), (core::TwipPoint{900, 3165}));
  EXPECT_EQ(OpeningPosition(100000, 100000, screen, {5310, 2670}), (core::TwipPoint{3345, 3165}));
}

// The first opening at a scale other than 1, to the device's pixel: the
// frame in twips straight from the device's pixels (openbox's 2 across and 25
// down; at 2 that is 12.5 of the window's pixels, 187.5 twips, 188 as whole
// twips), the outer rectangle in twips, then the client size the window is
// given: 560 x 320 of the window's pixels every time. On a 1920 x 1080 screen
// at 15 twips per window pixel.
TEST(CusPlacementTest, FirstOpeningIsTheClientAskedForAtEveryScale) {
  struct {
    const char* name;
    double ratio;
    core::TwipSize frame;
    TwipRect outer;
  } const cases[] = {
      {"scale 1", 1.0, {30, 375}, {10185, 5512, 8430, 5175}},
      {"scale 1.5", 1.5, {20, 250}, {5390, 2875, 8420, 5050}},
      {"scale 2", 2.0, {15, 188}, {2992, 1556, 8415, 4988}},
  };
  constexpr double kTwipsPerPixel = 15;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const core::TwipSize screen{static_cast<int>(1920 / c.ratio * kTwipsPerPixel),
                                static_cast<int>(1080 / c.ratio * kTwipsPerPixel)};
    const TwipRect outer = StyCusOpeningOuter(
        {core::NotPlaced, core::NotPlaced, core::NotPlaced, core::NotPlaced}, c.frame, kUnit,
        screen, {});
    EXPECT_EQ(outer, c.outer);
    EXPECT_EQ(platform::ClientPixels(outer.width / kTwipsPerPixel, 2, c.ratio), 560);
    EXPECT_EQ(platform::ClientPixels(outer.height / kTwipsPerPixel, 25, c.ratio), 320);
  }
}

TEST(CusPlacementTest, OnlyASizeLargerThanTheAreaIsReducedToIt) {
  // A 12000 x 9000 screen whose lower 400 twips a panel takes.
  const core::TwipSize screen{12000, 9000};
  const core::TwipSize area{12000, 8600};
  const core::TwipSize frame{60, 420};
  constexpr std::int32_t kNot = core::NotPlaced;
  struct {
    const char* name;
    StyCusRemembered remembered;
    core::TwipSize available;
    TwipRect outer;
  } const cases[] = {
      {"BothLarger", {0, 0, 30000, 20000}, area, {0, 0, 12000, 8600}},
      {"WidthOnly", {300, 450, 20000, 4000}, area, {0, 300, 12000, 4000}},
      {"ExactlyTheArea", {0, 0, 12000, 8600}, area, {0, 0, 12000, 8600}},
      // A reduced axis fills the area from its edge: the whole window on the
      // screen, above the panel too.
      {"NotPlacedYet", {kNot, kNot, 20000, 20000}, area, {0, 0, 12000, 8600}},
      // An axis that fits keeps its remembered place.
      {"HeightOnly", {300, 450, 4000, 20000}, area, {450, 0, 4000, 8600}},
      // The default size too, on a screen smaller than it.
      {"DefaultSize", {kNot, kNot, kNot, kNot}, {6000, 3000}, {0, 0, 6000, 3000}},
      {"AreaNotKnown", {0, 0, 30000, 20000}, {0, 0}, {0, 0, 30000, 20000}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(StyCusOpeningOuter(c.remembered, frame, kUnit, screen, c.available), c.outer)
        << c.name;
}

// On several monitors the dialogs open on the main window's: 1280 x 1024
// pixels right of a 1920-pixel one (A), or one left of the primary (negative
// edges, as Windows has them).
TEST(CusPlacementTest, OpensOnTheMainWindowsMonitor) {
  const core::TwipSize frame{60, 420};
  constexpr std::int32_t kNot = core::NotPlaced;
  const OpeningMonitor right{{28800, 0, 19200, 15360}, {19200, 15360}, true};
  const OpeningMonitor left{{-19200, 0, 19200, 15360}, {19200, 14760}, true};
  struct {
    const char* name;
    OpeningMonitor on;
    StyCusRemembered remembered;
    TwipRect outer;
  } const cases[] = {
      {"FirstOpeningCentred", right, {kNot, kNot, kNot, kNot}, {34170, 5070, 8460, 5220}},
      {"RememberedOnIt", right, {300, 30000, 6000, 4000}, {30000, 300, 6000, 4000}},
      // The left edge lies on the other monitor: that axis centres, the top stays.
      {"LeftOnAnotherMonitor", right, {300, 450, 6000, 4000}, {35400, 300, 6000, 4000}},
      {"TopBelowTheMonitor", right, {20000, 30000, 6000, 4000}, {30000, 5680, 6000, 4000}},
      {"NegativeEdgesOnTheLeftMonitor", left, {300, -15000, 6000, 4000}, {-15000, 300, 6000, 4000}},
      {"ReducedFromTheMonitorsEdge", left, {kNot, kNot, 30000, 20000}, {-19200, 0, 19200, 14760}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(StyCusOpeningOuterOn(c.remembered, frame, kUnit, c.on), c.outer) << c.name;
  EXPECT_EQ(OpeningPositionOn(kNot, kNot, right, {5310, 2670}), (core::TwipPoint{35745, 6345}));
}

}  // namespace
