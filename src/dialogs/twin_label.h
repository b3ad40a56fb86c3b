#pragma once

#include <QLabel>

// The light twin behind a raised label: the same text again, for the raised
// look only. Screen readers do not see it (its window does not list it, and
// its accessible object is marked invisible and has no text), so a raised
// label's text is read once.
class TwinLabel : public QLabel {
  Q_OBJECT
 public:
  explicit TwinLabel(QWidget* parent);
};
