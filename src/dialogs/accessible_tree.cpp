#include "dialogs/accessible_tree.h"

#include <QAccessibleActionInterface>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QWidget>

namespace {

constexpr char kWindowRole[] = "pnAccessibleRole";
constexpr char kLookOnly[] = "pnLookOnly";

QList<QWidget*> ListedChildren(const QWidget* window) {
  QList<QWidget*> listed;
  for (QObject* o : window->children()) {
    auto* w = qobject_cast<QWidget*>(o);
    // Other windows (menus, dialogs) are listed as windows of their own.
    if (w == nullptr || w->isWindow() || LeftOutOfAccessibleTree(w)) continue;
    listed.append(w);
  }
  return listed;
}

// A window of ours: its role, its title as its name, and its children
// without those drawn only for the look.
class AccessibleWindow : public QAccessibleWidget {
 public:
  AccessibleWindow(QWidget* window, QAccessible::Role role) : QAccessibleWidget(window, role) {}

  int childCount() const override { return static_cast<int>(ListedChildren(widget()).size()); }
  QAccessibleInterface* child(int index) const override {
    const QList<QWidget*> listed = ListedChildren(widget());
    if (index < 0 || index >= listed.size()) return nullptr;
    return QAccessible::queryAccessibleInterface(listed.at(index));
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    if (child == nullptr || !child->object() || !child->object()->isWidgetType()) return -1;
    return static_cast<int>(
        ListedChildren(widget()).indexOf(static_cast<QWidget*>(child->object())));
  }
};

// A combo box named by its accessible name, its text as its value. Its
// children (the field of an editable one) are listed as Qt lists them.
class NamedComboBox : public QAccessibleWidget {
 public:
  explicit NamedComboBox(QComboBox* box) : QAccessibleWidget(box, QAccessible::ComboBox) {}

  QString text(QAccessible::Text t) const override {
    const auto* box = static_cast<const QComboBox*>(widget());
    if (t == QAccessible::Value) return box->currentText();
    return QAccessibleWidget::text(t);
  }
  QStringList actionNames() const override {
    return QAccessibleWidget::actionNames() << showMenuAction();
  }
  void doAction(const QString& actionName) override {
    if (actionName == showMenuAction()) {
      static_cast<QComboBox*>(widget())->showPopup();
      return;
    }
    QAccessibleWidget::doAction(actionName);
  }
};

QAccessibleInterface* WindowFactory(const QString&, QObject* object) {
  if (!object->isWidgetType()) return nullptr;
  auto* widget = static_cast<QWidget*>(object);
  const QVariant role = widget->property(kWindowRole);
  if (role.isValid() && widget->isWindow())
    return new AccessibleWindow(widget, static_cast<QAccessible::Role>(role.toInt()));
  // Every combo box of our windows; Qt's own dialogs keep Qt's.
  if (auto* box = qobject_cast<QComboBox*>(widget);
      box != nullptr && box->window()->property(kWindowRole).isValid())
    return new NamedComboBox(box);
  return nullptr;
}

void InstallFactory() {
  static const bool installed = (QAccessible::installFactory(WindowFactory), true);
  (void)installed;
}

}  // namespace

void PresentAccessibleWindow(QWidget* window, QAccessible::Role role) {
  InstallFactory();
  window->setProperty(kWindowRole, static_cast<int>(role));
}

void LeaveOutOfAccessibleTree(QWidget* widget) { widget->setProperty(kLookOnly, true); }

bool LeftOutOfAccessibleTree(const QWidget* widget) { return widget->property(kLookOnly).toBool(); }

void NameByLabel(QWidget* field, QLabel* label) {
  InstallFactory();
  field->setAccessibleName(label->text());
  // The text field of an editable combo box is what the user types in.
  if (auto* box = qobject_cast<QComboBox*>(field); box != nullptr && box->lineEdit() != nullptr)
    box->lineEdit()->setAccessibleName(label->text());
  label->setBuddy(field);
}
