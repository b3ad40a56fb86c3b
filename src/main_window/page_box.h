#pragma once

#include <QPlainTextEdit>
#include <QString>
#include <cstddef>
#include <optional>

class QKeyEvent;
class QInputMethodEvent;
class QMimeData;

// Line breaks: files and the settings record hold CR LF; the box holds one
// line feed per break.
QString BoxTextFromFileText(const QString& fileText);  // CR LF, lone CR, lone LF -> LF
QString FileTextFromBoxText(const QString& boxText);   // LF -> CR LF

// One page of free text: multi-line, both scroll bars, no wrapping. It holds
// only what the settings file can hold: a character outside code page 932
// becomes "?" as it enters, however it enters (typing, input method, paste,
// program insertion), and the few characters code page 932 stores as a
// look-alike (U+301C WAVE DASH as U+FF5E) take that form at once, so what the
// page shows is what the next start shows.
class PageBox : public QPlainTextEdit {
  Q_OBJECT
 public:
  PageBox(QWidget* parent, int index);

  // The text with CR LF line breaks, as files hold it.
  QString FileText() const;
  // Fills the box with a saved text. Unlike every other change of the box,
  // this is not reported as a change of the record: the text is the saved one.
  void SetFileText(QString text);
  // The same fill, made when the box is first shown, or sooner when Fill is
  // called: a box filled before its first showing makes a layout for every
  // line of its text at that showing, where one filled after it lays out
  // only the lines it shows. Until then the box reads as empty; Frm_Base
  // fills it before it hands the box out.
  void SetFileTextWhenShown(QString text);
  // Makes a fill put off by SetFileTextWhenShown, if one waits.
  void Fill();

  // Grows with every change of the text, filling included: a copy of the text
  // taken at one count is still current while the count stays.
  quint64 EditCount() const { return edits_; }

  // The text's length as the settings file stores it (code page 932, CR LF
  // breaks). Kept up to date as the text changes; measured again only after
  // changes whose removed part is not known.
  std::size_t StoredLength() const;
  // Whether replacing the selection (or inserting at the caret) by `boxText`
  // keeps the text within what the settings file holds for one text. When it
  // does not, the change must not be made: the user is told, without the
  // keyboard being taken, and false comes back. A text already longer may
  // still be shortened.
  bool MayReplaceSelection(const QString& boxText);
  // For a key typed into the box: true when it was refused (and so handled).
  bool RefuseTypedKey(QKeyEvent* event);

 signals:
  // F1..F8 or Esc went down or up in the box. The box has had the key; the
  // main window acts on it (a held key repeats only its key-down effect).
  void CommandKey(QKeyEvent* event);

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void insertFromMimeData(const QMimeData* source) override;
  void inputMethodEvent(QInputMethodEvent* event) override;

 private:
  void ReplaceUnencodable(int position, int charsAdded);
  void KeepCaretLineShaped();
  void CountChange(int position, int charsRemoved, int charsAdded);
  // An upper bound of StoredLength, exact when exact_.
  mutable std::size_t bound_ = 0;
  mutable bool exact_ = true;
  // The stored length of the selection a checked change is about to replace.
  std::optional<std::size_t> removing_;
  bool filtering_ = false;
  bool filling_ = false;  // SetFileText at work
  std::optional<QString> waitingText_;  // see SetFileTextWhenShown
  quint64 edits_ = 0;
  // The block whose layout keeps its shaped glyphs (the caret's line); -1: none.
  int shapedBlock_ = -1;
};
