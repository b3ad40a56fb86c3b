#pragma once

#include <QPlainTextEdit>
#include <QString>

namespace commands {

// The one way text is typed into a box: it replaces the selection, or goes in
// at the caret when nothing is selected. Afterwards the caret stands behind
// the new text and nothing is selected. The text comes as stored (CR LF line
// breaks); each CR LF becomes one line break. An empty text only deletes the
// selection. The whole change is one undo step.
void InsertText(QPlainTextEdit& box, const QString& text);

// The selected text with line feeds for line breaks (empty when only the
// caret is shown).
QString SelectedText(const QPlainTextEdit& box);

}  // namespace commands
