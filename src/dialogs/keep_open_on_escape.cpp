#include "dialogs/keep_open_on_escape.h"

#include <QDialog>
#include <QKeyEvent>

namespace {
class EscapeFilter : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // The dialog sees the key once its focused control has passed it on.
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
      event->accept();
      return true;
    }
    return QObject::eventFilter(watched, event);
  }
};
}  // namespace

void KeepOpenOnEscape(QDialog* dialog) { dialog->installEventFilter(new EscapeFilter(dialog)); }
