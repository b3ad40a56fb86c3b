#include "main_window/page_box.h"

#include <QAbstractTextDocumentLayout>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>
#include <vector>

#include "core/mdl1.h"
#include "core/settings_codec.h"
#include "dialogs/show_message.h"
#include "platform/cp932.h"

namespace {
// CR LF and a lone CR become LF, in the text itself: a page's fill owns its
// text, and a copy of 64 KB costs more than the pass.
void MakeBoxLineBreaks(QString& text) {
  const qsizetype first = text.indexOf(QLatin1Char('\r'));
  if (first < 0) return;
  QChar* const data = text.data();
  const qsizetype size = text.size();
  qsizetype out = first;
  for (qsizetype in = first; in < size; ++in) {
    if (data[in] != QLatin1Char('\r')) {
      data[out++] = data[in];
      continue;
    }
    data[out++] = QLatin1Char('\n');
    if (in + 1 < size && data[in + 1] == QLatin1Char('\n')) ++in;
  }
  text.truncate(out);
}
}  // namespace

QString BoxTextFromFileText(const QString& fileText) {
  QString out = fileText;
  MakeBoxLineBreaks(out);
  return out;
}

QString FileTextFromBoxText(const QString& boxText) {
  QString out = boxText;
  out.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
  return out;
}

PageBox::PageBox(QWidget* parent, int index) : QPlainTextEdit(parent) {
  setObjectName(QStringLiteral("Txt%1").arg(index));
  setLineWrapMode(QPlainTextEdit::NoWrap);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setTabChangesFocus(false);
  QPalette pal = palette();
  pal.setColor(QPalette::Text, Qt::black);
  // Page 1 is white; the others take the system's window background colour.
  if (index == 0) pal.setColor(QPalette::Base, Qt::white);
  setPalette(pal);
  connect(document(), &QTextDocument::contentsChange, this,
          [this](int position, int removed, int added) {
            CountChange(position, removed, added);
            ReplaceUnencodable(position, added);
          });
  connect(this, &QPlainTextEdit::cursorPositionChanged, this, &PageBox::KeepCaretLineShaped);
  KeepCaretLineShaped();
  // Every change of the page, whatever made it, reaches the recovery record.
  connect(document(), &QTextDocument::contentsChanged, this, [this] {
    ++edits_;
    if (!filling_) Mdl1::RecordChanged();
  });
}

namespace {
// The main window's command keys: the box receives them as every key, then
// hands them to the window; they do not travel on to the window a second time.
bool IsCommandKey(int key) {
  return (key >= Qt::Key_F1 && key <= Qt::Key_F8) || key == Qt::Key_Escape;
}
}  // namespace

void PageBox::showEvent(QShowEvent* event) {
  // Before the box lays out its first lines for the showing (below: the
  // last ones, which the scroll bar counts, then the first ones as it is
  // painted). The layout's reports wait till then: a fill in a box that is
  // visible already lays the last lines out for the scroll bar as it goes,
  // clears them as it sets the text's format, and lays them out again here.
  if (waitingText_) {
    const QSignalBlocker quiet(document()->documentLayout());
    Fill();
  }
  QPlainTextEdit::showEvent(event);
}

void PageBox::keyPressEvent(QKeyEvent* event) {
  Fill();
  if (RefuseTypedKey(event)) return;
  QPlainTextEdit::keyPressEvent(event);
  if (!IsCommandKey(event->key())) return;
  event->accept();
  emit CommandKey(event);
}

void PageBox::keyReleaseEvent(QKeyEvent* event) {
  QPlainTextEdit::keyReleaseEvent(event);
  if (!IsCommandKey(event->key())) return;
  event->accept();
  emit CommandKey(event);
}

namespace {

// A character that would not come back from the settings file as it is:
// where it stands, how many code units it takes, what it becomes.
struct Change {
  int offset;
  int width;
  char32_t stored;
};

std::vector<Change> FindChanges(const QString& text) {
  std::vector<Change> changes;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text.at(i);
    // Line feeds and the document's paragraph marks are line breaks.
    if (c.unicode() < 0x80 || c == QChar::ParagraphSeparator) continue;
    char32_t cp = c.unicode();
    int width = 1;
    if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
      cp = QChar::surrogateToUcs4(c, text.at(i + 1));
      width = 2;
    }
    const char32_t stored = platform::Cp932StoredForm(cp);
    if (stored != cp) changes.push_back({static_cast<int>(i), width, stored});
    i += width - 1;
  }
  return changes;
}

QString StoredChar(char32_t c) { return QString::fromUcs4(&c, 1); }

}  // namespace

namespace {

// A text's stored length: code page 932, each line break as CR LF. Breaks may
// come as line feeds (the box's text) or as the paragraph and line separators
// a cursor's selection reports.
// Measured in place: only a text with separators is copied (to line feeds).
std::size_t StoredBytes(const QString& text) {
  qsizetype breaks = 0;
  bool separators = false;
  for (const QChar c : text) {
    if (c == QLatin1Char('\n')) {
      ++breaks;
    } else if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator) {
      ++breaks;
      separators = true;
    }
  }
  const auto length = [](const QString& t) {
    return platform::Cp932Length(
        {reinterpret_cast<const char16_t*>(t.utf16()), static_cast<std::size_t>(t.size())});
  };
  if (!separators) return length(text) + static_cast<std::size_t>(breaks);
  QString lineFeeds = text;
  lineFeeds.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
  lineFeeds.replace(QChar::LineSeparator, QLatin1Char('\n'));
  return length(lineFeeds) + static_cast<std::size_t>(breaks);
}

QString TooLongText() {
  return QStringLiteral(
             "テキストは %1 バイトまでしか入りません (改行は 2 バイトと数えます)。\n"
             "この変更は入れませんでした。")
      .arg(core::kMaxTextBytes);
}

}  // namespace

std::size_t PageBox::StoredLength() const {
  if (!exact_) {
    bound_ = StoredBytes(toPlainText());
    exact_ = true;
  }
  return bound_;
}

void PageBox::CountChange(int position, int charsRemoved, int charsAdded) {
  // A fill measures its whole text itself, once (see SetFileText).
  if (filling_) {
    removing_.reset();
    return;
  }
  if (charsRemoved > 0) {
    if (removing_)
      bound_ -= std::min(*removing_, bound_);
    else
      exact_ = false;  // what went is not known: the bound stays an upper bound
  }
  removing_.reset();
  if (charsAdded <= 0) return;
  const int end = std::min(position + charsAdded, document()->characterCount() - 1);
  if (end <= position) return;
  QTextCursor cursor(document());
  cursor.setPosition(position);
  cursor.setPosition(end, QTextCursor::KeepAnchor);
  bound_ += StoredBytes(cursor.selectedText());
}

bool PageBox::MayReplaceSelection(const QString& boxText) {
  Fill();
  const std::size_t added = StoredBytes(boxText);
  const QTextCursor cursor = textCursor();
  const std::size_t selected = cursor.hasSelection() ? StoredBytes(cursor.selectedText()) : 0;
  // A change that does not make the text longer is always let through, so a
  // text already too long can be shortened.
  const auto fits = [&] {
    return added <= selected || bound_ - std::min(selected, bound_) + added <= core::kMaxTextBytes;
  };
  if (!fits() && !exact_) StoredLength();
  if (fits()) {
    if (cursor.hasSelection()) removing_ = selected;
    return true;
  }
  ShowQuietMessage(window(), TooLongText());
  return false;
}

bool PageBox::RefuseTypedKey(QKeyEvent* event) {
  if (isReadOnly()) return false;
  QString text;
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    text = QStringLiteral("\n");
  } else {
    text = event->text();
    if (text.isEmpty() || (!text.at(0).isPrint() && text != QLatin1String("\t"))) return false;
  }
  if (MayReplaceSelection(text)) return false;
  event->accept();
  return true;
}

void PageBox::insertFromMimeData(const QMimeData* source) {
  Fill();
  // Paste and drop: the text that would go in, as the box takes it.
  if (source != nullptr && source->hasText() &&
      !MayReplaceSelection(BoxTextFromFileText(source->text())))
    return;
  QPlainTextEdit::insertFromMimeData(source);
}

void PageBox::inputMethodEvent(QInputMethodEvent* event) {
  Fill();
  if (!event->commitString().isEmpty() && !MayReplaceSelection(event->commitString())) {
    // The composition ends without its text going in.
    QInputMethodEvent dropped(QString(), {});
    QPlainTextEdit::inputMethodEvent(&dropped);
    event->accept();
    return;
  }
  QPlainTextEdit::inputMethodEvent(event);
}

QString PageBox::FileText() const { return FileTextFromBoxText(toPlainText()); }

void PageBox::SetFileTextWhenShown(QString text) {
  if (isVisible()) {
    SetFileText(std::move(text));
    return;
  }
  waitingText_ = std::move(text);
}

void PageBox::Fill() {
  if (!waitingText_) return;
  QString text = std::move(*waitingText_);
  waitingText_.reset();
  SetFileText(std::move(text));
}

void PageBox::SetFileText(QString text) {
  // A fill waiting for the showing is replaced by this one.
  waitingText_.reset();
  // Filtered before it goes in, in the text handed over: cheaper than
  // reading a whole page back out of the document.
  MakeBoxLineBreaks(text);
  const std::vector<Change> changes = FindChanges(text);
  for (auto it = changes.rbegin(); it != changes.rend(); ++it)
    text.replace(it->offset, it->width, StoredChar(it->stored));
  filtering_ = true;
  filling_ = true;
  setPlainText(text);
  filling_ = false;
  filtering_ = false;
  bound_ = StoredBytes(text);
  exact_ = true;
}

void PageBox::KeepCaretLineShaped() {
  // A key typed into a line lays the line out, places the caret in it and
  // paints it: three shapings of the whole line, which on a long line of
  // Japanese text cost more than the rest of the key together, unless the
  // line's layout keeps its glyphs between them. Only the caret's line does:
  // the memory stays that of one line, whatever the page's length.
  const QTextBlock block = textCursor().block();
  // While the document is being cleared the caret has no line.
  if (!block.isValid()) return;
  if (block.blockNumber() == shapedBlock_ && block.layout()->cacheEnabled()) return;
  if (const QTextBlock old = document()->findBlockByNumber(shapedBlock_); old.isValid())
    old.layout()->setCacheEnabled(false);
  block.layout()->setCacheEnabled(true);
  shapedBlock_ = block.blockNumber();
}

void PageBox::ReplaceUnencodable(int position, int charsAdded) {
  if (filtering_ || charsAdded <= 0) return;
  QTextCursor cursor(document());
  // The count may include the document's closing paragraph mark, which is no
  // position a cursor can take.
  const int end = std::min(position + charsAdded, document()->characterCount() - 1);
  if (end <= position) return;
  cursor.setPosition(position);
  cursor.setPosition(end, QTextCursor::KeepAnchor);
  const std::vector<Change> changes = FindChanges(cursor.selectedText());
  if (changes.empty()) return;

  filtering_ = true;
  // From the end, so that earlier offsets stay valid.
  cursor.beginEditBlock();
  for (auto it = changes.rbegin(); it != changes.rend(); ++it) {
    cursor.setPosition(position + it->offset);
    cursor.setPosition(position + it->offset + it->width, QTextCursor::KeepAnchor);
    cursor.insertText(StoredChar(it->stored));
  }
  cursor.endEditBlock();
  filtering_ = false;
}
