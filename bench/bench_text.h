#pragma once

#include <cstddef>
#include <string>

#include "core/settings_record.h"

// Test data for the measurements: realistic memo text and the largest record.
namespace bench {

// Memo lines of Japanese (kanji, kana, half-width katakana, full-width signs)
// and ASCII with CR LF breaks, whose code page 932 form is exactly
// `cp932Bytes` long. `seed` shifts where the cycle of lines starts, so that
// texts built with different seeds differ.
std::u16string MixedText(std::size_t cp932Bytes, unsigned seed = 0);

// The largest record a page can start from: the geometry of an ordinary
// saved window and all 44 page, style and stamp texts (captions included) at
// the file's limit of 65535 bytes each, about 2.9 MB in all.
core::SettingsRecord LargestRecord();

}  // namespace bench
