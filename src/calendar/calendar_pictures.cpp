#include "calendar/calendar_pictures.h"

#include <QMouseEvent>
#include <QPainter>

DayCell::DayCell(QWidget* parent, int index) : QLabel(parent) {
  setObjectName(QStringLiteral("LblDay%1").arg(index));
  setTextFormat(Qt::PlainText);
  setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // Room for the border, and a little air between the number and its right edge.
  setContentsMargins(1, 1, 1, 1);
  setIndent(2);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Qt::white);
  if (index % 7 == 0) pal.setColor(QPalette::WindowText, QColor(192, 0, 0));  // Sundays
  setPalette(pal);
  setAutoFillBackground(true);
}

void DayCell::mouseReleaseEvent(QMouseEvent* event) {
  QLabel::mouseReleaseEvent(event);
  // A click: the left button went down on this cell (the cell has had every
  // event since) and comes up over it.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
    emit Clicked();
}

void DayCell::paintEvent(QPaintEvent* event) {
  QLabel::paintEvent(event);
  QPainter p(this);
  p.setPen(Qt::black);
  p.drawRect(rect().adjusted(0, 0, -1, -1));
}

OptionPicture::OptionPicture(QWidget* parent, const QString& objectName, const QPixmap& picture)
    : QWidget(parent) {
  setObjectName(objectName);
  SetPicture(picture);
}

void OptionPicture::SetPicture(const QPixmap& picture) {
  picture_ = picture;
  setFixedSize(picture_.deviceIndependentSize().toSize());
  update();
}

void OptionPicture::mousePressEvent(QMouseEvent* event) {
  event->accept();
  emit Pressed();
}

void OptionPicture::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // Nearest neighbour on high-density screens, as the picture buttons draw.
  p.setRenderHint(QPainter::SmoothPixmapTransform, false);
  p.drawPixmap(rect(), picture_);
}
