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
// - a key press that closed a menu, a dialog or any other pop-up of the
//   program (Esc, for one; the page box's context menu included) is used up
//   whole: its release, and the repeats of the held key, do not act in the
//   main window as well. A key merely held while one of them closes another
//   way (a click) still acts when it comes up over the main window.
class MenuInput : public QObject {
  Q_OBJECT
 public:
  // Follows the keys of every dialog and pop-up of the program from the
  // start; the main window's menus are added with Watch for their mouse
  // buttons.
  explicit MenuInput(QObject* parent);

  // Watches `menu` and, through it, every submenu it holds.
  void Watch(QMenu* menu);

  // True when `event`, a key event that reached the main window, belongs to a
  // key press a menu used; the main window then ignores it.
  bool UsedByMenu(const QKeyEvent& event);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  class DialogWatch;
  // An event that reached a widget of a dialog (QDialog) or a pop-up.
  void DialogEvent(QObject* watched, QEvent* event);
  // Follows the keys pressed in a menu or a dialog, and its closing (Hide).
  void FollowKeys(const QEvent& event);

  std::optional<int> keyDown_;    // the key last pressed in a menu, while it is down
  std::optional<int> keyInMenu_;  // a key whose press closed a menu
};
