#pragma once

#include "customise/cus_placement.h"

class QWidget;

namespace customise {

// The monitor `mainWindow` is on, as the style and stamp dialogs open on it.
OpeningMonitor OpeningMonitorOf(const QWidget* mainWindow);

}  // namespace customise
