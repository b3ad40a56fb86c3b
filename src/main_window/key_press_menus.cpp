#include "main_window/key_press_menus.h"

#include <QGuiApplication>
#include <QKeyEvent>

#include "main_window/picture_button/picture_button.h"

namespace {
std::optional<bool>& FixedForTest() {
  static std::optional<bool> atPress;
  return atPress;
}
}  // namespace

bool MenusOpenAtKeyPress() {
  if (FixedForTest()) return *FixedForTest();
  // "wayland", "wayland-egl", "wayland-xcomposite-...": all of Qt's Wayland platforms.
  return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

void SetMenusOpenAtKeyPressForTest(std::optional<bool> atPress) { FixedForTest() = atPress; }

void FeedMenuKeyAtPress(PictureButton& face, const QKeyEvent& event) {
  if (event.isAutoRepeat() || event.type() != QEvent::KeyPress) return;
  face.KeyDown();
  face.KeyUp();  // the released face, then the menu
}
