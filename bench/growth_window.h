#pragma once

#include <QString>

// The main window the growth measurements work in: started from a scratch
// program folder and shown, with pages of three sizes: full (65000 bytes,
// just under what the settings file holds for a page, so that a stamp still
// goes in), empty, and 4 KB (more than the box shows at once, so the visible
// lines are as full as on a full page). Made on first use; ReleaseGrowthWindow
// closes it, which must happen while the QApplication still exists.
class Frm_Base;

namespace bench {

struct PagePair {
  int first;
  int second;
};
inline constexpr PagePair kFullPages{0, 1};
inline constexpr PagePair kEmptyPages{2, 3};
inline constexpr PagePair kSmallPages{4, 5};

// What the measurements type: a stamp as users write them.
inline const QString kGrowthStamp = QStringLiteral("済 2024/05/01 確認OK");

// Throws when a stamp does not go into a full page: the measurement would
// time a refusal instead of typing.
Frm_Base& GrowthWindow();
void ReleaseGrowthWindow();

// Handles what the window system and Qt have queued: layout, painting.
void Settle();

}  // namespace bench
