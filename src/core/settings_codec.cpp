// Placeholder until the codec lands.
#include "core/settings_codec.h"

namespace core {
EncodedSettings EncodeSettings(const SettingsRecord&) { return {}; }
SettingsRecord DecodeSettings(std::string_view) { return {}; }
}  // namespace core
