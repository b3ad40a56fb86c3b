/*
 * Shows a text in a message box, or hands it to the newest living MessageRecorder. Each recorder
 * remembers the one before it and restores it when destroyed, so nested recorders must end in the
 * reverse order of their making.
 */
#include "dialogs/show_message.h"

#include <QApplication>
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

void ShowQuietMessage(QWidget* parent, const QString& text) {
  if (MessageRecorder* recorder = ActiveRecorder()) {
    recorder->texts_.append(text);
    return;
  }
  static const char* const kShownText = "quietMessageText";
  // The open boxes are themselves the record of what is showing, each carrying its text as a
  // property. Once a box is closed, the same text can appear again.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && w->property(kShownText).toString() == text) return;
  auto* box = new QMessageBox(QMessageBox::NoIcon, QString(), text, QMessageBox::Ok, parent);
  box->setProperty(kShownText, text);
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->setAttribute(Qt::WA_ShowWithoutActivating);
  box->setWindowModality(Qt::NonModal);
  box->show();
}
