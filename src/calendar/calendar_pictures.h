#pragma once

#include <QLabel>
#include <QPixmap>
#include <QWidget>

class QMouseEvent;
class QPaintEvent;

// A day cell of the month grid: opaque white, a thin flat black border, the
// number right-aligned. A left click on it emits Clicked; the second click of
// a double-click is no click of its own.
class DayCell : public QLabel {
  Q_OBJECT
 public:
  DayCell(QWidget* parent, int index);

 signals:
  void Clicked();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  bool secondOfDouble_ = false;  // the button went down as a double-click
};

// A picture without border, the size of its picture, that reacts to a press
// of any mouse button (no release needed): the calendar's tick boxes and
// their caption pictures.
class OptionPicture : public QWidget {
  Q_OBJECT
 public:
  OptionPicture(QWidget* parent, const QString& objectName, const QPixmap& picture);

  void SetPicture(const QPixmap& picture);
  const QPixmap& Picture() const { return picture_; }

 signals:
  void Pressed();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  QPixmap picture_;
};
