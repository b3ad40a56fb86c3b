#pragma once

#include <QFont>
#include <cstdint>
#include <span>

#include "core/settings_record.h"

class PageBox;
class QWidget;

namespace commands {

// The largest page font size, in points, that start-up keeps.
inline constexpr std::int16_t kLargestPoints = 72;

// A font size in whole points: rounded, halves to the even neighbour (10.5 is
// 10, 11.5 is 12), kept within the record's 16-bit field.
std::int16_t WholePoints(double points);

// The page font as the record describes it, for the boxes to draw with: face,
// size, bold, italic. A face this platform lacks is named by the stand-in it is
// drawn in (platform::DrawnFamily); the record keeps the stored name, and what
// the program stores or shows reads it from there. A value no font can take
// (an empty face, a size below one point) leaves that property as `base` has
// it.
QFont PageFont(const core::SettingsRecord& record, const QFont& base = QFont());

// Gives every box the page font (a null slot, a page whose box is not made
// yet, is passed over: boxes made later take page 1's font). Each property is
// applied on its own, so a value a box cannot take is passed over and the
// others still apply.
void ApplyPageFont(const core::SettingsRecord& record, std::span<PageBox* const> boxes);

// The font the font dialog opens with: the page font, its face as the pages
// draw it (the stand-in of a face this platform lacks).
QFont FontDialogPreset(const core::SettingsRecord& record);

// OK in the font dialog: the four page font fields from the font `chosen`,
// where `shown` is what the dialog showed when it opened. A face left as
// shown keeps its stored name ("Terminal" stays "Terminal", not its stand-in);
// a style left as shown on that face keeps the stored bold and italic, which a
// face with fewer styles of its own could not show. A size outside 1 to
// kLargestPoints points keeps the stored size.
void SetTextFont(core::SettingsRecord& record, const QFont& shown, const QFont& chosen);

// Font (Custom): shows the font dialog preset to the page font and, on OK,
// sets the four fields. The caller applies them to the pages.
void ChooseTextFont(QWidget* parent, core::SettingsRecord& record);

}  // namespace commands
