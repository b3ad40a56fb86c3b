// Placeholder until the settings file lands.
#include "core/settings_file.h"

namespace core {
SettingsRecord LoadSettings(const std::string&) { return {}; }
std::optional<SaveError> SaveSettings(const std::string& path, const SettingsRecord&) {
  return SaveError{path, "not written yet", std::nullopt};
}
}  // namespace core
