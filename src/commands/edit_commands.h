#pragma once

#include <QPlainTextEdit>

namespace commands {

// The Edit menu's four commands on one box, through the system clipboard
// (plain text only). Copy and Cut first empty the clipboard, so with nothing
// selected it is left with no text at all. Text goes onto the clipboard with
// line feeds (Qt converts them where the platform wants CR LF); pasted text
// may use CR LF, CR or LF and lands with the same line breaks.
void Cut(QPlainTextEdit& box);
void Copy(const QPlainTextEdit& box);
// A clipboard without text (a picture, say) pastes the empty text, which
// deletes the selection.
void Paste(QPlainTextEdit& box);
// Deletes the selection; the clipboard is not touched.
void Delete(QPlainTextEdit& box);

}  // namespace commands
