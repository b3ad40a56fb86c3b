// Placeholder until the start-up rules land.
#include "core/startup_rules.h"

namespace core {
StartupChoices ApplyStartupDefaults(SettingsRecord&) { return {u"Terminal", 13, false, false, WindowState::Normal, false, false}; }
TwipRect RestoreMainWindow(const SettingsRecord&, TwipSize, TwipSize baseUnit, TwipPoint initial) {
  return {initial.x, initial.y, baseUnit.width * 48, baseUnit.height * 32};
}
}  // namespace core
