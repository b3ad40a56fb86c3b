#include "main_window/abnormal_end.h"

#include <QSocketNotifier>

#include "main_window/frm_base.h"
#include "main_window/recovery_record.h"
#include "platform/end_signals.h"

namespace {
// Long enough for the program's own end (a write under way is given up
// after RecoveryRecord::kWriteDeadlineMs, then the last changes are written).
constexpr int kSignalDeadlineMs = 2 * RecoveryRecord::kWriteDeadlineMs + 1000;
}  // namespace

void KeepRecordAtAbnormalEnds(Frm_Base& window) {
  window.Recovery().KeepAtExit();
  const int readEnd = platform::CatchEndSignals();
  if (readEnd < 0) return;
  // A user-interface thread stuck in a file call cannot take the signal: the
  // process ends all the same, with the last record encoded written.
  platform::EndWithinDeadline(std::chrono::milliseconds(kSignalDeadlineMs),
                              window.Recovery().LastResort());
  auto* notifier = new QSocketNotifier(readEnd, QSocketNotifier::Read, &window);
  // The notifier runs in any event loop, a modal dialog's included.
  QObject::connect(notifier, &QSocketNotifier::activated, &window, [&window, readEnd] {
    const int signal = platform::TakeEndSignal(readEnd);
    if (signal == 0) return;
    window.Recovery().WriteBeforeAbnormalEnd();
    platform::EndBySignal(signal);
  });
}
