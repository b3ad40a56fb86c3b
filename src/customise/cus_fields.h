#pragma once

#include <QString>

#include "main_window/page_box.h"

class QComboBox;
class QWidget;

namespace customise {

// The text as the settings file gives it back: each character code page 932
// lacks becomes "?" (a surrogate pair one "?"), and the few it stores as a
// look-alike take that form.
QString StoredText(const QString& text);

// An editable one-line field whose list is never filled (Return adds
// nothing to it). It holds only what the settings file can hold: what enters
// it takes its stored form at once, the cursor staying where it was.
QComboBox* NewCaptionField(QWidget* parent, const QString& name);

// The caption field's height as the dialogs create it, in twips: 276, or
// what its font needs where that is more (a large label size).
int CaptionFieldHeight(int fontNeedsTwips);
// What the field's font needs, in twips: a line of text inside its frame.
int CaptionFieldFontNeeds(const QComboBox& field);

// A style text box: a page box (both scroll bars, no wrapping, only what the
// settings file holds) that behaves as a box in a dialog: Tab moves on to the
// next control and the function keys and Esc are the dialog's.
class StyleTextBox : public PageBox {
  Q_OBJECT
 public:
  StyleTextBox(QWidget* parent, const QString& name);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
};

}  // namespace customise
