#pragma once

#include <QPlainTextEdit>
#include <QString>
#include <QTextCursor>

namespace commands_test {

// Gives the box a text (line feeds for breaks) and selects from anchor to
// position; equal values leave only the caret there.
inline void SetTextAndSelect(QPlainTextEdit& box, const QString& text, int anchor, int position) {
  box.setPlainText(text);
  QTextCursor cursor = box.textCursor();
  cursor.setPosition(anchor);
  cursor.setPosition(position, QTextCursor::KeepAnchor);
  box.setTextCursor(cursor);
}

}  // namespace commands_test
