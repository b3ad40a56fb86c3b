#include "commands/edit_commands.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QString>

#include "commands/insert_text.h"

namespace commands {

void Copy(const QPlainTextEdit& box) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  clipboard->clear();
  const QString text = SelectedText(box);
  // Putting an empty text would leave an (empty) text on the clipboard.
  if (!text.isEmpty()) clipboard->setText(text);
}

void Cut(QPlainTextEdit& box) {
  Copy(box);
  Delete(box);
}

void Paste(QPlainTextEdit& box) { InsertText(box, QGuiApplication::clipboard()->text()); }

void Delete(QPlainTextEdit& box) { InsertText(box, QString()); }

}  // namespace commands
