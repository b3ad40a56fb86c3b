#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "core/settings_record.h"

namespace core {

// A text whose code page 932 form does not fit the file's 16-bit byte count.
struct TextTooLong {
  std::string field;   // "TextFontName", "PageText", "StyleCaption", "StyleText", "StampText"
  int index = -1;      // element of a list of texts; -1 for a single text
  std::size_t bytes = 0;
};

struct EncodedSettings {
  std::string bytes;                     // the whole file, when tooLong is empty
  std::optional<TextTooLong> tooLong;    // the first text that does not fit
};

// The record in the file layout: little-endian integers, each text as a 16-bit
// byte count and its code page 932 bytes, no gaps.
EncodedSettings EncodeSettings(const SettingsRecord& record);

// Reads the fields in file order. A field wholly beyond the end stays 0 or
// empty; bytes after the last field are ignored.
SettingsRecord DecodeSettings(std::string_view bytes);

}  // namespace core
