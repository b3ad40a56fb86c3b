#pragma once

#include <QObject>
#include <optional>

class QEvent;
class QKeyEvent;
class QMenu;

// What the main window's pop-up menus do with their input beyond Qt's own
// handling:
// - their items answer the left mouse button only: a press or release of
//   another button over an item does nothing;
// - a key press that a menu used (Esc closing it, for one) is used up whole:
//   when the menu is gone by the time the key comes up, the release (and the
//   repeats of a held key) must not act in the main window as well.
class MenuInput : public QObject {
  Q_OBJECT
 public:
  explicit MenuInput(QObject* parent);

  // Watches `menu` and, through it, every submenu it holds.
  void Watch(QMenu* menu);

  // True when `event`, a key event that reached the main window, belongs to a
  // key press a menu used; the main window then ignores it.
  bool UsedByMenu(const QKeyEvent& event);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::optional<int> keyInMenu_;  // a key pressed while a menu had the keyboard
};
