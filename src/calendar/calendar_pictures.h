#pragma once

#include <QLabel>
#include <QPixmap>
#include <QWidget>

class QMouseEvent;
class QPaintEvent;

// A day cell of the month grid: opaque white, a thin flat black border, the
// number right-aligned. A left click on it emits Clicked; the second click of
// a double-click is no click of its own. Screen readers see a cell with a day
// as a button named by its full date, which a press clicks; an empty cell is
// no button.
class DayCell : public QLabel {
  Q_OBJECT
 public:
  DayCell(QWidget* parent, int index);

  // Shows `day` (empty: no day); `date` names it for screen readers, and
  // `today` says that it is today's date.
  void SetDay(const QString& day, const QString& date, bool today);
  const QString& Date() const { return date_; }
  bool Today() const { return today_; }
  // What a click does.
  void Press() { emit Clicked(); }

 signals:
  void Clicked();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  bool secondOfDouble_ = false;  // the button went down as a double-click
  QString date_;
  bool today_ = false;
};

// A picture without border, the size of its picture, that reacts to a press
// of any mouse button (no release needed): the calendar's tick boxes and
// their caption pictures. Screen readers see a tick box as a radio button,
// checked while ticked, which a press presses.
class OptionPicture : public QWidget {
  Q_OBJECT
 public:
  OptionPicture(QWidget* parent, const QString& objectName, const QPixmap& picture);

  void SetPicture(const QPixmap& picture);
  const QPixmap& Picture() const { return picture_; }
  // For a tick box: whether its picture is the ticked one.
  void SetTicked(bool ticked);
  bool Ticked() const { return ticked_; }
  // What a press of a mouse button does.
  void Press() { emit Pressed(); }

 signals:
  void Pressed();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  QPixmap picture_;
  bool ticked_ = false;
};
