/*
 * Keeps the second copy of a raised label's text from screen readers. Each twin is left out of its
 * window's list, and a factory supplies an accessible object without text for code that reaches
 * the twin directly.
 */
#include "dialogs/twin_label.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include "dialogs/accessible_tree.h"

namespace {

class AccessibleTwin : public QAccessibleWidget {
 public:
  explicit AccessibleTwin(QWidget* widget) : QAccessibleWidget(widget, QAccessible::StaticText) {}
  QString text(QAccessible::Text) const override { return {}; }
  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.invisible = true;
    return state;
  }
};

QAccessibleInterface* TwinFactory(const QString& key, QObject* object) {
  // Null leaves other classes to the remaining factories.
  if (key != QLatin1String("TwinLabel")) return nullptr;
  auto* twin = qobject_cast<TwinLabel*>(object);
  return twin != nullptr ? new AccessibleTwin(twin) : nullptr;
}

}  // namespace

TwinLabel::TwinLabel(QWidget* parent) : QLabel(parent) {
  // The static initialiser installs the factory once, with the first twin; the comma expression
  // supplies a value because installFactory returns none.
  static const bool factoryInstalled = (QAccessible::installFactory(TwinFactory), true);
  (void)factoryInstalled;
  LeaveOutOfAccessibleTree(this);
}
