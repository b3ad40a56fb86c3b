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
// - a key press that closed a menu or a dialog of the program (Esc, for one)
//   is used up whole: its release, and the repeats of the held key, do not
//   act in the main window as well. A key merely held while a menu or a
//   dialog closes another way (a click) still acts when it comes up over the
//   main window.
class MenuInput : public QObject {
  Q_OBJECT
 public:
  // Watches every dialog of the program from the start; menus are added with
  // Watch.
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
  // An event that reached a widget of a dialog (QDialog) of the program.
  void DialogEvent(QObject* watched, QEvent* event);
  // Follows the keys pressed in a menu or a dialog, and its closing (Hide).
  void FollowKeys(const QEvent& event);

  std::optional<int> keyDown_;    // the key last pressed in a menu, while it is down
  std::optional<int> keyInMenu_;  // a key whose press closed a menu
};
