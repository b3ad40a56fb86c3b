#include "main_window/page_box.h"

#include <QKeyEvent>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <vector>

#include "core/mdl1.h"
#include "platform/cp932.h"

QString BoxTextFromFileText(const QString& fileText) {
  if (!fileText.contains(QLatin1Char('\r'))) return fileText;
  QString out = fileText;
  out.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  out.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return out;
}

QString FileTextFromBoxText(const QString& boxText) {
  QString out = boxText;
  out.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
  return out;
}

PageBox::PageBox(QWidget* parent, int index) : QPlainTextEdit(parent) {
  setObjectName(QStringLiteral("Txt%1").arg(index));
  // Read out as the title names the page.
  setAccessibleName(QStringLiteral("Page.%1/20").arg(index + 1));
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
          [this](int position, int, int added) { ReplaceUnencodable(position, added); });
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

void PageBox::keyPressEvent(QKeyEvent* event) {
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

QString PageBox::FileText() const { return FileTextFromBoxText(toPlainText()); }

void PageBox::SetFileText(const QString& text) {
  // Filtered before it goes in: cheaper than reading a whole page back out
  // of the document.
  QString boxText = BoxTextFromFileText(text);
  const std::vector<Change> changes = FindChanges(boxText);
  for (auto it = changes.rbegin(); it != changes.rend(); ++it)
    boxText.replace(it->offset, it->width, StoredChar(it->stored));
  filtering_ = true;
  filling_ = true;
  setPlainText(boxText);
  filling_ = false;
  filtering_ = false;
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
