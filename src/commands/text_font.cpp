#include "commands/text_font.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <algorithm>
#include <cmath>
#include <limits>

#include "commands/text_convert.h"
#include "core/geometry.h"
#include "main_window/common_dialog_font.h"
#include "main_window/page_box.h"
#include "platform/fonts.h"

namespace commands {

std::int16_t WholePoints(double points) {
  if (std::isnan(points)) return 0;
  constexpr double kLow = std::numeric_limits<std::int16_t>::min();
  constexpr double kHigh = std::numeric_limits<std::int16_t>::max();
  return static_cast<std::int16_t>(core::RoundHalfEven(std::clamp(points, kLow, kHigh)));
}

QFont PageFont(const core::SettingsRecord& record, const QFont& base) {
  QFont font = base;
  if (!record.TextFontName.empty())
    font.setFamily(platform::DrawnFamily(FromU16(record.TextFontName)));
  if (record.TextFontSize >= 1) font.setPointSize(record.TextFontSize);
  font.setBold(record.TextFontBold == core::kTrue);
  font.setItalic(record.TextFontItalic == core::kTrue);
  return font;
}

void ApplyPageFont(const core::SettingsRecord& record, std::span<PageBox* const> boxes) {
  // One font per box rather than one pass per property: a page full of text
  // is laid out again at every font change.
  for (PageBox* box : boxes)
    if (box != nullptr) box->setFont(PageFont(record, box->font()));
}

QFont FontDialogPreset(const core::SettingsRecord& record) {
  QFont preset = PageFont(record);
  if (!QFontDatabase::hasFamily(preset.family())) preset.setFamily(QFontInfo(preset).family());
  return preset;
}

void SetTextFont(core::SettingsRecord& record, const QFont& shown, const QFont& chosen) {
  const bool sameFace = chosen.family() == shown.family();
  if (!sameFace && !chosen.family().isEmpty()) record.TextFontName = ToU16(chosen.family());
  // A size the dialog could not tell (a font sized in pixels) keeps the old
  // one, and so does one the next start would not take (it would replace it
  // with the default size): the pages keep the size they have.
  const std::int16_t size = WholePoints(chosen.pointSizeF());
  if (size >= 1 && size <= kLargestPoints) record.TextFontSize = size;
  const bool sameStyle =
      sameFace && chosen.bold() == shown.bold() && chosen.italic() == shown.italic();
  if (!sameStyle) {
    record.TextFontBold = chosen.bold() ? core::kTrue : core::kFalse;
    record.TextFontItalic = chosen.italic() ? core::kTrue : core::kFalse;
  }
}

void ChooseTextFont(QWidget* parent, core::SettingsRecord& record) {
  const CommonDialog::FontResult result = CommonDialog::ShowFont(parent, FontDialogPreset(record));
  if (result.chosen) SetTextFont(record, result.shown, *result.chosen);
}

}  // namespace commands
