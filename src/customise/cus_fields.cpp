/*
 * Builds the caption fields and text boxes of the customise dialogs so that what the user enters
 * matches what the settings file can hold. A caption field passes each edit through StoredText and
 * rewrites itself when the result differs.
 */
#include "customise/cus_fields.h"

#include <QComboBox>
#include <QLineEdit>
#include <QStyle>
#include <algorithm>

#include "platform/cp932.h"
#include "platform/twips.h"

namespace customise {

QString StoredText(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text.at(i);
    char32_t cp = c.unicode();
    if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
      cp = QChar::surrogateToUcs4(c, text.at(++i));
    // ASCII is kept without asking the code page.
    const char32_t stored = cp < 0x80 ? cp : platform::Cp932StoredForm(cp);
    out += QString::fromUcs4(&stored, 1);
  }
  return out;
}

QComboBox* NewCaptionField(QWidget* parent, const QString& name) {
  auto* field = new QComboBox(parent);
  field->setObjectName(name);
  field->setEditable(true);
  field->setInsertPolicy(QComboBox::NoInsert);
  QObject::connect(field, &QComboBox::editTextChanged, field, [field](const QString& text) {
    const QString stored = StoredText(text);
    // setEditText below raises this signal again; the nested call ends here once text and stored
    // form agree.
    if (stored == text) return;
    QLineEdit* edit = field->lineEdit();
    // A surrogate pair shrinks to one "?": the cursor moves back by as much
    // as the text before it shrank.
    const int cursor = edit->cursorPosition();
    // With "a", a surrogate pair and the cursor at 3, the stored prefix is "a?", so the cursor
    // goes to 2.
    const int before = static_cast<int>(StoredText(text.left(cursor)).size());
    field->setEditText(stored);
    edit->setCursorPosition(before);
  });
  return field;
}

int CaptionFieldHeight(int fontNeedsTwips) {
  constexpr int kCreatedHeight = 276;
  return std::max(kCreatedHeight, fontNeedsTwips);
}

int CaptionFieldFontNeeds(const QComboBox& field) {
  const int frame = field.style()->pixelMetric(QStyle::PM_ComboBoxFrameWidth, nullptr, &field);
  return platform::PixelsToTwipsY(field.fontMetrics().height() + 2 * frame);
}

StyleTextBox::StyleTextBox(QWidget* parent, const QString& name) : PageBox(parent, 0) {
  setObjectName(name);
  setTabChangesFocus(true);
}

void StyleTextBox::keyPressEvent(QKeyEvent* event) {
  // A refused key stops here; others go straight to QPlainTextEdit, passing over PageBox.
  if (RefuseTypedKey(event)) return;
  QPlainTextEdit::keyPressEvent(event);
}
void StyleTextBox::keyReleaseEvent(QKeyEvent* event) { QPlainTextEdit::keyReleaseEvent(event); }

}  // namespace customise
