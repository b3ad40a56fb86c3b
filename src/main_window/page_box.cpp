#include "main_window/page_box.h"

#include <QKeyEvent>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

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

QString PageBox::FileText() const { return FileTextFromBoxText(toPlainText()); }

void PageBox::SetFileText(const QString& text) { setPlainText(BoxTextFromFileText(text)); }

void PageBox::ReplaceUnencodable(int position, int charsAdded) {
  if (filtering_ || charsAdded <= 0) return;
  filtering_ = true;
  QTextDocument* doc = document();
  // Walk the added range; a surrogate pair counts as one character.
  QTextCursor cursor(doc);
  int pos = position;
  const int end = position + charsAdded;
  int rangeEnd = end;
  while (pos < rangeEnd) {
    const QChar c = doc->characterAt(pos);
    char32_t cp = c.unicode();
    int width = 1;
    if (c.isHighSurrogate() && pos + 1 < rangeEnd && doc->characterAt(pos + 1).isLowSurrogate()) {
      cp = QChar::surrogateToUcs4(c, doc->characterAt(pos + 1));
      width = 2;
    }
    // Paragraph separators are the box's line breaks.
    if (cp != QChar::ParagraphSeparator && !platform::IsCp932Encodable(cp)) {
      cursor.setPosition(pos);
      cursor.setPosition(pos + width, QTextCursor::KeepAnchor);
      cursor.insertText(QStringLiteral("?"));
      rangeEnd -= width - 1;
    }
    pos += 1;
  }
  filtering_ = false;
}
