/*
 * Brings end signals into the Qt event loop through a readable descriptor, so the recovery record
 * is written from an ordinary slot.
 */
#include "main_window/abnormal_end.h"

#include <QSocketNotifier>

#include "main_window/frm_base.h"
#include "main_window/recovery_record.h"
#include "platform/end_signals.h"

void KeepRecordAtAbnormalEnds(Frm_Base& window) {
  window.Recovery().KeepAtExit();
  const int readEnd = platform::CatchEndSignals();
  // Without a descriptor, only the keeping at exit set up above applies.
  if (readEnd < 0) return;
  auto* notifier = new QSocketNotifier(readEnd, QSocketNotifier::Read, &window);
  // The notifier runs in any event loop, a modal dialog's included.
  QObject::connect(notifier, &QSocketNotifier::activated, &window, [&window, readEnd] {
    const int signal = platform::TakeEndSignal(readEnd);
    if (signal == 0) return;
    // Must come first: EndBySignal ends the process.
    window.Recovery().WriteBeforeAbnormalEnd();
    platform::EndBySignal(signal);
  });
}
