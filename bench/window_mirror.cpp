/*
 * Turns a live window into a flat list of its text-bearing widgets and builds a plain dialog from
 * that list. MirrorOf starts a depth-first walk that offers each visible child to Take, which
 * either records it or sends the walk on to its children. BareDialog then makes one stock widget
 * per entry, so the two halves share nothing but the WindowMirror value.
 */
#include "window_mirror.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>

namespace bench {
namespace {

// Rows of a list as the user sees them: the first column of the top level.
QStringList Rows(const QAbstractItemModel* model, const QModelIndex& root) {
  QStringList rows;
  if (model == nullptr) return rows;
  // Longer models are cut: 1200 rows give 500 items.
  const int count = std::min(model->rowCount(root), 500);
  for (int r = 0; r < count; ++r) rows << model->index(r, 0, root).data().toString();
  return rows;
}

// True when the widget was taken whole (its children are part of it).
bool Take(const QWidget* w, const QWidget* window, WindowMirror& mirror) {
  MirroredText t;
  // Positions are relative to the window, not the parent, because the copy has no nesting: a label
  // at (5, 5) in a frame at (10, 20) is stored at (15, 25).
  t.geometry = QRect(w->mapTo(window, QPoint(0, 0)), w->size());
  t.font = w->font();
  if (const auto* box = qobject_cast<const QPlainTextEdit*>(w)) {
    t.kind = MirroredText::Kind::Box;
    t.text = box->toPlainText();
  } else if (const auto* rich = qobject_cast<const QTextEdit*>(w)) {
    t.kind = MirroredText::Kind::Box;
    t.text = rich->toPlainText();
  } else if (const auto* line = qobject_cast<const QLineEdit*>(w)) {
    t.kind = MirroredText::Kind::Line;
    t.text = line->text();
  } else if (const auto* combo = qobject_cast<const QComboBox*>(w)) {
    t.kind = MirroredText::Kind::Combo;
    for (int i = 0; i < combo->count(); ++i) t.items << combo->itemText(i);
  } else if (const auto* view = qobject_cast<const QAbstractItemView*>(w)) {
    t.kind = MirroredText::Kind::List;
    t.items = Rows(view->model(), view->rootIndex());
  } else if (const auto* button = qobject_cast<const QAbstractButton*>(w)) {
    // A button without text is not recorded, so Walk still looks inside it.
    if (button->text().isEmpty()) return false;
    t.kind = MirroredText::Kind::Button;
    t.text = button->text();
  } else if (const auto* label = qobject_cast<const QLabel*>(w)) {
    if (label->text().isEmpty()) return false;
    t.kind = MirroredText::Kind::Label;
    t.text = label->text();
  } else {
    return false;
  }
  mirror.texts.push_back(std::move(t));
  return true;
}

void Walk(const QWidget* parent, const QWidget* window, WindowMirror& mirror) {
  for (const QObject* child : parent->children()) {
    const auto* w = qobject_cast<const QWidget*>(child);
    // Child dialogs are windows of their own and are left out. isVisible is false for everything
    // inside a hidden window, so the mirror gets texts only if it is taken while the window is
    // shown.
    if (w == nullptr || w->isWindow() || !w->isVisible()) continue;
    if (!Take(w, window, mirror)) Walk(w, window, mirror);
  }
}

}  // namespace

// Counts UTF-16 units: a label "Name" and a combo box with "A" and "BC" give 4 + 3 = 7.
std::size_t WindowMirror::Characters() const {
  std::size_t n = 0;
  for (const MirroredText& t : texts) {
    n += static_cast<std::size_t>(t.text.size());
    for (const QString& item : t.items) n += static_cast<std::size_t>(item.size());
  }
  return n;
}

WindowMirror MirrorOf(const QWidget* window) {
  WindowMirror mirror;
  mirror.clientSize = window->size();
  Walk(window, window, mirror);
  return mirror;
}

std::unique_ptr<QDialog> BareDialog(const WindowMirror& mirror, QWidget* parent) {
  auto dialog = std::make_unique<QDialog>(parent);
  dialog->setWindowTitle(QStringLiteral("bare"));
  dialog->setFixedSize(mirror.clientSize);
  for (const MirroredText& t : mirror.texts) {
    // Each kind needs a case below; without one w stays null and setFont dereferences it. The
    // dialog, as parent, owns the widgets.
    QWidget* w = nullptr;
    switch (t.kind) {
      case MirroredText::Kind::Label:
        w = new QLabel(t.text, dialog.get());
        break;
      case MirroredText::Kind::Button:
        w = new QPushButton(t.text, dialog.get());
        break;
      case MirroredText::Kind::Line:
        w = new QLineEdit(t.text, dialog.get());
        break;
      case MirroredText::Kind::Box:
        w = new QPlainTextEdit(t.text, dialog.get());
        break;
      case MirroredText::Kind::List: {
        auto* list = new QListWidget(dialog.get());
        list->addItems(t.items);
        w = list;
        break;
      }
      case MirroredText::Kind::Combo: {
        auto* combo = new QComboBox(dialog.get());
        combo->addItems(t.items);
        w = combo;
        break;
      }
    }
    w->setFont(t.font);
    w->setGeometry(t.geometry);
  }
  return dialog;
}

}  // namespace bench
