#pragma once

#include <QObject>
#include <QTimer>

#include "core/settings_codec.h"

// Works out, while the program waits for the user, whether each text kept as
// the settings file's bytes writes back unchanged, so that the exit save
// does not spend that time after OK. One text (at most 64 KiB) per turn of
// the event loop, in the window's own thread: the kept slots are emptied by
// that thread when a page or a text is first used, so nothing else may read
// them. Starts after the window's first paint; what is not checked by the
// exit is checked as it is written.
class KeptCheckAhead : public QObject {
 public:
  KeptCheckAhead(QWidget* window, const core::PageBytes& pages, const core::TextBytes& texts);

  const core::KeptChecks& Checks() const { return checks_; }
  // The slots were filled anew (a new read of the file): every answer goes.
  void StartAgain();
  // False once every kept text has its answer.
  bool Running() const { return timer_.isActive() || waitingForPaint_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void CheckOne();

  const core::PageBytes& pages_;
  const core::TextBytes& texts_;
  core::KeptChecks checks_;
  QTimer timer_;
  bool waitingForPaint_ = true;
};
