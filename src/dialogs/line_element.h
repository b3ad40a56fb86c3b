#pragma once

#include <QColor>
#include <QWidget>

#include "core/geometry.h"

// A one-pixel line from one point to another, both in twips of the parent's
// client area. Only horizontal and vertical lines are drawn; as with a pen
// drawing to a point, the end point itself is not painted.
class LineElement : public QWidget {
  Q_OBJECT
 public:
  LineElement(QWidget* parent, const QString& name, QColor colour);

  void SetLine(const core::TwipLine& line);
  const core::TwipLine& Line() const { return line_; }
  QColor Colour() const { return colour_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  core::TwipLine line_;
  QColor colour_;
};
