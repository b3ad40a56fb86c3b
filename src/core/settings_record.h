#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <string>
#include <type_traits>

namespace core {

// Everything the program keeps from one run to the next, in file order.
// Texts are UTF-16 in memory; the settings file holds them in code page 932.
struct SettingsRecord {
  std::int32_t BaseLeft = 0;
  std::int32_t BaseTop = 0;
  std::int32_t BaseWidth = 0;
  std::int32_t BaseHeight = 0;
  std::int32_t ScreenWidth = 0;
  std::int32_t ScreenHeight = 0;
  std::int32_t CldLeft = 0;
  std::int32_t CldTop = 0;
  std::int32_t CldFormat = 0;
  std::u16string TextFontName;
  std::int16_t TextFontSize = 0;
  std::int16_t TextFontBold = 0;    // -1 true, 0 false
  std::int16_t TextFontItalic = 0;  // -1 true, 0 false
  std::int16_t LabelFontSize = 0;
  std::uint8_t StartMode = 0;  // 0 normal, 1 minimised, 2 maximised
  std::uint8_t CldOpen = 0;    // 1 = the calendar was open at the last saved exit
  std::array<std::u16string, 20> PageText;
  std::array<std::u16string, 8> StyleCaption;
  std::array<std::u16string, 8> StyleText;
  std::array<std::u16string, 8> StampText;

  bool operator==(const SettingsRecord&) const = default;
};

// Calls fn on every text of the record (or of a const record) in file order:
// the font name, the pages, the style captions, the style texts, the stamps.
template <class Record, class Fn>
  requires std::same_as<std::remove_const_t<Record>, SettingsRecord>
void ForEachText(Record& r, Fn&& fn) {
  fn(r.TextFontName);
  for (auto& t : r.PageText) fn(t);
  for (auto& t : r.StyleCaption) fn(t);
  for (auto& t : r.StyleText) fn(t);
  for (auto& t : r.StampText) fn(t);
}

inline constexpr int kPageCount = 20;
inline constexpr int kStyleCount = 8;
inline constexpr int kStampCount = 8;

inline constexpr std::int16_t kTrue = -1;
inline constexpr std::int16_t kFalse = 0;

}  // namespace core
