#include "main_window/menu_input.h"

#include <QAction>
#include <QCoreApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>

// Sees the events of every object of the program, for the dialogs and
// pop-ups among them.
class MenuInput::DialogWatch : public QObject {
 public:
  explicit DialogWatch(MenuInput& input) : QObject(&input), input_(input) {
    QCoreApplication::instance()->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    input_.DialogEvent(watched, event);
    return false;
  }

 private:
  MenuInput& input_;
};

MenuInput::MenuInput(QObject* parent) : QObject(parent) { new DialogWatch(*this); }

void MenuInput::DialogEvent(QObject* watched, QEvent* event) {
  const auto* widget = qobject_cast<const QWidget*>(watched);
  if (widget == nullptr) return;
  // Every dialog, and every pop-up: the program's menus, and Qt's own such
  // as the page box's context menu or a drop-down list.
  const QWidget* window = widget->window();
  if (qobject_cast<const QDialog*>(window) == nullptr && window->windowType() != Qt::Popup) return;
  // Only the window's own hiding closes it; its controls hide with it.
  if (event->type() == QEvent::Hide && !widget->isWindow()) return;
  FollowKeys(*event);
}

void MenuInput::FollowKeys(const QEvent& event) {
  switch (event.type()) {
    case QEvent::KeyPress: {
      const auto& key = static_cast<const QKeyEvent&>(event);
      if (!key.isAutoRepeat()) keyDown_ = key.key();
      break;
    }
    case QEvent::Hide:
      // The menu or dialog closes while it handles a key press (Esc, Return):
      // that press closed it.
      if (keyDown_) keyInMenu_ = keyDown_;
      break;
    case QEvent::KeyRelease: {
      // The menu or dialog is still there for the release: the press is over.
      const auto& key = static_cast<const QKeyEvent&>(event);
      if (!key.isAutoRepeat() && keyDown_ == key.key()) keyDown_.reset();
      if (!key.isAutoRepeat() && keyInMenu_ == key.key()) keyInMenu_.reset();
      break;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
      // Whatever closes the menu or dialog now, no key press does.
      keyDown_.reset();
      break;
    default:
      break;
  }
}

void MenuInput::Watch(QMenu* menu) {
  menu->installEventFilter(this);
  for (QAction* action : menu->actions())
    if (QMenu* sub = action->menu()) Watch(sub);
}

bool MenuInput::UsedByMenu(const QKeyEvent& event) {
  // The key is up (or down anew) outside every menu: its press in a menu is over.
  if (!event.isAutoRepeat() && keyDown_ == event.key()) keyDown_.reset();
  if (!keyInMenu_ || *keyInMenu_ != event.key()) return false;
  if (event.isAutoRepeat()) return true;
  // The real release ends the press; a new press is the user's next one.
  keyInMenu_.reset();
  return event.type() == QEvent::KeyRelease;
}

bool MenuInput::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick: {
      // Outside the menu any button still closes it, as a click elsewhere does.
      const auto* mouse = static_cast<QMouseEvent*>(event);
      const auto* menu = static_cast<QMenu*>(watched);
      if (mouse->button() != Qt::LeftButton && menu->rect().contains(mouse->position().toPoint()))
        return true;
      break;
    }
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}
