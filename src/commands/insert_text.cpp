#include "commands/insert_text.h"

#include <QTextCursor>

#include "core/mdl1.h"
#include "main_window/page_box.h"

namespace commands {

void InsertText(QPlainTextEdit& box, const QString& text) {
  // A page or a style text refuses a change past what the file holds.
  if (auto* page = qobject_cast<PageBox*>(&box);
      page != nullptr && !page->MayReplaceSelection(BoxTextFromFileText(text)))
    return;
  QTextCursor cursor = box.textCursor();
  cursor.beginEditBlock();
  // Breaks become line feeds first, one per CR LF, so the result does not
  // hang on how the cursor reads a CR.
  cursor.insertText(BoxTextFromFileText(text));
  cursor.endEditBlock();
  cursor.clearSelection();
  box.setTextCursor(cursor);
  Mdl1::RecordChanged();
}

QString SelectedText(const QPlainTextEdit& box) {
  QString text = box.textCursor().selectedText();
  // The cursor reports paragraph breaks as U+2029.
  text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
  text.replace(QChar::LineSeparator, QLatin1Char('\n'));
  return text;
}

}  // namespace commands
