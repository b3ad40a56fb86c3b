#include "dialogs/show_message.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>

namespace {
// The button reads "OK" in every language, as the program's own dialogs do;
// Qt would give the standard button its translated caption.
void KeepOkCaption(QMessageBox& box) { box.button(QMessageBox::Ok)->setText(QStringLiteral("OK")); }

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
  KeepOkCaption(box);
  box.exec();
}

void ShowQuietMessage(QWidget* parent, const QString& text) {
  if (MessageRecorder* recorder = ActiveRecorder()) {
    recorder->texts_.append(text);
    return;
  }
  static const char* const kShownText = "quietMessageText";
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && w->property(kShownText).toString() == text) return;
  auto* box = new QMessageBox(QMessageBox::NoIcon, QString(), text, QMessageBox::Ok, parent);
  KeepOkCaption(*box);
  box->setProperty(kShownText, text);
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->setAttribute(Qt::WA_ShowWithoutActivating);
  box->setWindowModality(Qt::NonModal);
  box->show();
}
