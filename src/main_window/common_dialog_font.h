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

// The style of `family` whose weight and slant match `bold` and `italic`
// (the upright regular style of normal width for neither); the nearest one
// where the face has no such style; empty for a face with no styles listed.
QString MatchingStyle(const QString& family, bool bold, bool italic);

// Qt's own font dialog, the same on every platform: every face the screen can
// show, no effects (underline, strike-out), no size limits, preset to
// `preset` in the style that matches its bold and italic. Another face picked
// in it keeps the weight and slant of the style shown before.
std::unique_ptr<QFontDialog> CreateFontDialog(QWidget* parent, const QFont& preset);

// Shows that dialog modally and tells what the user confirmed.
FontResult ShowFont(QWidget* parent, const QFont& preset);

}  // namespace CommonDialog
