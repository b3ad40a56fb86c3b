#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// A modal message box: the text, an OK button, no icon, the platform's default
// title. While a MessageRecorder exists the text is recorded instead and
// nothing is shown.
void ShowMessage(QWidget* parent, const QString& text);

// A message the program raises by itself while the user may be typing: shown
// without taking the keyboard (typing goes on where it was), closed by its
// button or once the user switches to it and answers it. While the same text
// is still shown it is not shown again, so a held key does not stack
// messages. Recorded like ShowMessage while a MessageRecorder exists.
void ShowQuietMessage(QWidget* parent, const QString& text);

// Test seam: records the texts ShowMessage is given during its lifetime.
class MessageRecorder {
 public:
  MessageRecorder();
  ~MessageRecorder();
  MessageRecorder(const MessageRecorder&) = delete;
  MessageRecorder& operator=(const MessageRecorder&) = delete;

  const QStringList& Texts() const { return texts_; }

 private:
  friend void ShowMessage(QWidget* parent, const QString& text);
  friend void ShowQuietMessage(QWidget* parent, const QString& text);
  QStringList texts_;
  MessageRecorder* previous_ = nullptr;
};
