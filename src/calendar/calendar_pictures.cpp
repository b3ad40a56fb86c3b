#include "calendar/calendar_pictures.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleWidget>
#include <QMouseEvent>
#include <QPainter>

namespace {

class AccessibleDayCell : public QAccessibleWidget {
 public:
  explicit AccessibleDayCell(DayCell* cell) : QAccessibleWidget(cell, QAccessible::Button) {}

  QAccessible::Role role() const override {
    return Cell()->text().isEmpty() ? QAccessible::StaticText : QAccessible::Button;
  }
  QString text(QAccessible::Text t) const override {
    if (Cell()->text().isEmpty()) return {};
    if (t == QAccessible::Name) return Cell()->Date();
    if (t == QAccessible::Description) return Cell()->Today() ? QStringLiteral("今日") : QString();
    return {};
  }
  QStringList actionNames() const override {
    if (Cell()->text().isEmpty()) return {};
    return {pressAction()};
  }
  void doAction(const QString& actionName) override {
    if (actionName == pressAction() && !Cell()->text().isEmpty()) Cell()->Press();
  }

 private:
  DayCell* Cell() const { return static_cast<DayCell*>(widget()); }
};

class AccessibleOption : public QAccessibleWidget {
 public:
  explicit AccessibleOption(OptionPicture* option)
      : QAccessibleWidget(option, QAccessible::RadioButton) {}

  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.checkable = true;
    state.checked = Option()->Ticked();
    return state;
  }
  QStringList actionNames() const override { return {pressAction()}; }
  void doAction(const QString& actionName) override {
    if (actionName == pressAction()) Option()->Press();
  }

 private:
  OptionPicture* Option() const { return static_cast<OptionPicture*>(widget()); }
};

QAccessibleInterface* CalendarFactory(const QString& key, QObject* object) {
  if (key == QLatin1String("DayCell")) return new AccessibleDayCell(static_cast<DayCell*>(object));
  if (key == QLatin1String("OptionPicture"))
    return new AccessibleOption(static_cast<OptionPicture*>(object));
  return nullptr;
}

void InstallCalendarFactory() {
  static const bool installed = (QAccessible::installFactory(CalendarFactory), true);
  (void)installed;
}

}  // namespace

DayCell::DayCell(QWidget* parent, int index) : QLabel(parent) {
  InstallCalendarFactory();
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

void DayCell::SetDay(const QString& day, const QString& date, bool today) {
  const bool wasToday = today_;
  date_ = date;
  today_ = today;
  // The label tells of its new text itself; the name follows it.
  setText(day);
  if (wasToday != today) {
    QAccessibleEvent event(this, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&event);
  }
}

void DayCell::mousePressEvent(QMouseEvent* event) {
  QLabel::mousePressEvent(event);
  if (event->button() == Qt::LeftButton) secondOfDouble_ = false;
}

void DayCell::mouseDoubleClickEvent(QMouseEvent* event) {
  QLabel::mouseDoubleClickEvent(event);
  // A user who double-clicks a date wants it once: the first click typed it.
  if (event->button() == Qt::LeftButton) secondOfDouble_ = true;
}

void DayCell::mouseReleaseEvent(QMouseEvent* event) {
  QLabel::mouseReleaseEvent(event);
  if (event->button() != Qt::LeftButton) return;
  const bool second = secondOfDouble_;
  secondOfDouble_ = false;
  // A click: the left button went down on this cell (the cell has had every
  // event since) and comes up over it.
  if (!second && rect().contains(event->position().toPoint())) emit Clicked();
}

void DayCell::paintEvent(QPaintEvent* event) {
  QLabel::paintEvent(event);
  QPainter p(this);
  // One pixel of the device on all four sides at every scale: drawn in the
  // device's own pixels (the painter's scale to them, whether the window's
  // or a picture's the cell is drawn into) with a cosmetic pen.
  const qreal sx = p.deviceTransform().m11();
  const qreal sy = p.deviceTransform().m22();
  p.scale(1 / sx, 1 / sy);
  QPen pen(Qt::black);
  pen.setCosmetic(true);
  pen.setWidth(1);
  p.setPen(pen);
  const int w = qRound(width() * sx);
  const int h = qRound(height() * sy);
  p.drawRect(0, 0, w - 1, h - 1);
}

OptionPicture::OptionPicture(QWidget* parent, const QString& objectName, const QPixmap& picture)
    : QWidget(parent) {
  InstallCalendarFactory();
  setObjectName(objectName);
  SetPicture(picture);
}

void OptionPicture::SetTicked(bool ticked) {
  if (ticked == ticked_) return;
  ticked_ = ticked;
  QAccessible::State changed;
  changed.checked = true;
  QAccessibleStateChangeEvent event(this, changed);
  QAccessible::updateAccessibility(&event);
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
