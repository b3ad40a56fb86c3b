/*
 * Describes the main window's monitor by its full area, its available size and whether there are
 * other monitors.
 */
#include "customise/opening_monitor.h"

#include "platform/twips.h"

namespace customise {

OpeningMonitor OpeningMonitorOf(const QWidget* mainWindow) {
  const core::Monitor m = platform::MonitorOfWindow(mainWindow);
  return {m.full, {m.available.width, m.available.height}, platform::MonitorsTwips().size() > 1};
}

}  // namespace customise
