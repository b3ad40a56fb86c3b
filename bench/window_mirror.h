#pragma once

#include <QFont>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class QDialog;
class QWidget;

// The floor of a window the user opens: a bare QDialog of the same client
// size that shows the same text in the same places, with plain Qt widgets
// (labels, push buttons, line edits, plain text boxes, lists). Taken from
// the window as it is painted, so that the bare dialog shows what was seen.
namespace bench {

struct MirroredText {
  enum class Kind { Label, Button, Line, Box, List, Combo };
  Kind kind = Kind::Label;
  QRect geometry;  // in the window's client area
  QFont font;
  QString text;       // a label's, button's, line's or box's text
  QStringList items;  // a list's or combo box's rows
};

struct WindowMirror {
  QSize clientSize;
  std::vector<MirroredText> texts;
  std::size_t Characters() const;
};

// What `window` shows: every visible widget with text, not looking inside
// the ones taken (a text box's viewport, a combo box's list).
WindowMirror MirrorOf(const QWidget* window);

// A bare dialog of the mirror's size with its texts, not shown yet.
std::unique_ptr<QDialog> BareDialog(const WindowMirror& mirror, QWidget* parent);

}  // namespace bench
