#pragma once

// The main window the growth measurements work in: started from a scratch
// program folder and shown, with pages of three sizes: 1 MB, empty, and 4 KB
// (more than the box shows at once, so the visible lines are as full as on a
// 1 MB page). Made on first use; ReleaseGrowthWindow closes it, which must
// happen while the QApplication still exists.
class Frm_Base;

namespace bench {

struct PagePair {
  int first;
  int second;
};
inline constexpr PagePair kBigPages{0, 1};
inline constexpr PagePair kEmptyPages{2, 3};
inline constexpr PagePair kSmallPages{4, 5};

Frm_Base& GrowthWindow();
void ReleaseGrowthWindow();

// Handles what the window system and Qt have queued: layout, painting.
void Settle();

}  // namespace bench
