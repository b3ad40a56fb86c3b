#pragma once

#include <cstdint>
#include <string>

#include "core/settings_codec.h"
#include "core/settings_record.h"

namespace core {

// A dialog geometry value that has not been recorded yet in this run.
inline constexpr std::int32_t NotPlaced = 100000;

// The one process-wide state: working values that are never saved, and the
// persistent record.
struct AppState {
  std::uint8_t CurrentPage = 0;   // 0..19, the page shown
  std::uint8_t ConfirmMode = 0;   // 0..7, what Frm_Del asks about
  std::uint8_t CldShown = 0;      // 1 while the calendar window is open
  std::string AppDir;             // the settings file's folder, ending in a separator
  std::uint8_t ImportTarget = 0;  // 0 the current page, 1 the style text being edited
  std::uint8_t StyleIndex = 0;    // style selected in the style dialog
  std::u16string ImportBuffer;    // text of the last file read
  std::int32_t StmCusTop = 0;
  std::int32_t StmCusLeft = 0;
  std::int32_t StyCusTop = 0;
  std::int32_t StyCusLeft = 0;
  std::int32_t StyCusWidth = 0;
  std::int32_t StyCusHeight = 0;
  SettingsRecord Settings;
  // The style captions, style texts and stamps still in the settings file's
  // bytes: their texts in Settings are empty until Mdl1::Texts decodes them.
  TextBytes KeptTexts;
};

}  // namespace core
