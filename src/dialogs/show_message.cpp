#include "dialogs/show_message.h"

#include <QMessageBox>

namespace {
MessageRecorder*& ActiveRecorder() {
  static MessageRecorder* recorder = nullptr;
  return recorder;
}
}  // namespace

MessageRecorder::MessageRecorder() : previous_(ActiveRecorder()) { ActiveRecorder() = this; }

MessageRecorder::~MessageRecorder() { ActiveRecorder() = previous_; }

void ShowMessage(QWidget* parent, const QString& text) {
  if (MessageRecorder* recorder = ActiveRecorder()) {
    recorder->texts_.append(text);
    return;
  }
  // An empty title leaves the caption to the platform.
  QMessageBox box(QMessageBox::NoIcon, QString(), text, QMessageBox::Ok, parent);
  box.exec();
}
