/*
 * Draws a frame line as a thin child widget filled with one colour: SetLine turns the twip end
 * points into pixel geometry, and paintEvent only fills that rectangle.
 */
#include "dialogs/line_element.h"

#include <QPainter>
#include <algorithm>

#include "dialogs/accessible_tree.h"
#include "platform/twips.h"

LineElement::LineElement(QWidget* parent, const QString& name, QColor colour)
    : QWidget(parent), colour_(colour) {
  setObjectName(name);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  // Drawn for the look only.
  LeaveOutOfAccessibleTree(this);
}

void LineElement::SetLine(const core::TwipLine& line) {
  line_ = line;
  const int x1 = platform::TwipsToPixelsX(std::min(line.x1, line.x2));
  const int x2 = platform::TwipsToPixelsX(std::max(line.x1, line.x2));
  const int y1 = platform::TwipsToPixelsY(std::min(line.y1, line.y2));
  const int y2 = platform::TwipsToPixelsY(std::max(line.y1, line.y2));
  const bool horizontal = line.y1 == line.y2;
  // The minimum of 1 keeps a very short line visible; x from 2 to 10 gives width 8, pixels 2 to 9.
  setGeometry(x1, y1, horizontal ? std::max(x2 - x1, 1) : 1, horizontal ? 1 : std::max(y2 - y1, 1));
  update();
}

void LineElement::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), colour_);
}
