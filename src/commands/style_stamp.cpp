/*
 * Passes a stored style text or a stamp caption to InsertText, so both replace the selection as
 * one undo step.
 */
#include "commands/style_stamp.h"

#include <cstddef>

#include "commands/insert_text.h"
#include "commands/text_convert.h"
#include "core/mdl1.h"

namespace commands {

void InsertStyle(QPlainTextEdit& box, int number) {
  if (number < 1 || number > core::kStyleCount) return;
  const auto& texts = Mdl1::Texts(core::KeptGroup::StyleTexts);
  // Styles count from 1, the array from 0.
  InsertText(box, FromU16(texts[static_cast<std::size_t>(number - 1)]));
}

void InsertStamp(QPlainTextEdit& box, const QString& caption) { InsertText(box, caption); }

}  // namespace commands
