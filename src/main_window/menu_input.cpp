#include "main_window/menu_input.h"

#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>

MenuInput::MenuInput(QObject* parent) : QObject(parent) {}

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
    case QEvent::KeyPress: {
      const auto* key = static_cast<QKeyEvent*>(event);
      if (!key->isAutoRepeat()) keyDown_ = key->key();
      break;
    }
    case QEvent::Hide:
      // The menu closes while it handles a key press: that press closed it.
      if (keyDown_) keyInMenu_ = keyDown_;
      break;
    case QEvent::KeyRelease: {
      // A menu is still there for the release: the press is over.
      const auto* key = static_cast<QKeyEvent*>(event);
      if (!key->isAutoRepeat() && keyDown_ == key->key()) keyDown_.reset();
      if (!key->isAutoRepeat() && keyInMenu_ == key->key()) keyInMenu_.reset();
      break;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick: {
      // Whatever closes the menu now, no key press does.
      keyDown_.reset();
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
