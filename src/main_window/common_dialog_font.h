#pragma once

#include <QFont>
#include <memory>
#include <optional>

class QFontDialog;
class QWidget;

namespace CommonDialog {

// What the user does in the next font dialog. A test presets it with
// NextAnswer<CommonDialog::FontAnswer>; the dialog is then built and preset as
// usual, but not shown.
struct FontAnswer {
  // Cancel (or the close box).
  static FontAnswer Cancel() { return {}; }
  // OK without touching anything: the font the dialog shows is confirmed.
  static FontAnswer Ok() { return {true, std::nullopt}; }
  // `font` chosen in the dialog, then OK.
  static FontAnswer Choose(const QFont& font) { return {true, font}; }

  bool ok = false;
  std::optional<QFont> font;
};

struct FontResult {
  // The font the dialog showed when it opened: the preset as far as the
  // platform's faces and styles could show it.
  QFont shown;
  // The font confirmed with OK; nothing after Cancel.
  std::optional<QFont> chosen;
};

// Qt's own font dialog, the same on every platform: every face the screen can
// show, no effects (underline, strike-out), no size limits, preset to
// `preset`.
std::unique_ptr<QFontDialog> CreateFontDialog(QWidget* parent, const QFont& preset);

// Shows that dialog modally and tells what the user confirmed.
FontResult ShowFont(QWidget* parent, const QFont& preset);

}  // namespace CommonDialog
