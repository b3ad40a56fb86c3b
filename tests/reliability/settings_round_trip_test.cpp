#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "core/settings_codec.h"
#include "core/settings_record.h"

namespace {

using core::SettingsRecord;

// A character and the bytes it takes in code page 932.
struct Piece {
  std::u16string text;
  std::size_t bytes;
};

// Japanese (kana, kanji, NEC and IBM extensions), half-width katakana, line
// breaks and the ASCII characters that other code pages treat differently.
const std::vector<Piece>& Pieces() {
  static const std::vector<Piece> pieces = {
      {u"あ", 2}, {u"メ", 2},     {u"漢", 2}, {u"ー", 2}, {u"①", 2}, {u"ⅰ", 2},
      {u"～", 2}, {u"\u3000", 2}, {u"ｱ", 1},  {u"ﾟ", 1},  {u"｡", 1}, {u"\r\n", 2},
      {u"a", 1},  {u"\\", 1},     {u"~", 1},  {u"?", 1},  {u" ", 1},
  };
  return pieces;
}

// A text whose code page 932 form is exactly `bytes` long.
std::u16string TextOfBytes(std::size_t bytes, std::mt19937& rng) {
  const std::vector<Piece>& pieces = Pieces();
  std::uniform_int_distribution<std::size_t> pick(0, pieces.size() - 1);
  std::u16string text;
  std::size_t left = bytes;
  while (left > 0) {
    const Piece& p = pieces[pick(rng)];
    if (p.bytes > left) continue;  // only the one-byte pieces fit the last byte
    text += p.text;
    left -= p.bytes;
  }
  return text;
}

template <class T>
T AnyValue(std::mt19937& rng) {
  return static_cast<T>(std::uniform_int_distribution<std::int64_t>(
      std::numeric_limits<T>::min(), std::numeric_limits<T>::max())(rng));
}

constexpr std::array<std::size_t, 6> kBoundaryLengths = {0, 1, 2, 65533, 65534, 65535};

// Record `n` of the run: the first record takes the boundary lengths in
// turn; the others mostly short texts (as people type them) and now and then
// a long one, any length up to the limit.
SettingsRecord RandomRecord(int n, std::mt19937& rng, std::size_t& textBytes) {
  std::uniform_int_distribution<int> kind(0, 9);
  std::uniform_int_distribution<std::size_t> shortLength(0, 200);
  std::uniform_int_distribution<std::size_t> anyLength(0, core::kMaxTextBytes);
  std::uniform_int_distribution<std::size_t> boundary(0, kBoundaryLengths.size() - 1);
  int field = 0;
  textBytes = 0;
  const auto text = [&](std::u16string& t) {
    std::size_t length;
    if (n == 0) {
      length = kBoundaryLengths[static_cast<std::size_t>(field) % kBoundaryLengths.size()];
    } else {
      const int k = kind(rng);
      length = k == 0   ? anyLength(rng)
               : k == 1 ? kBoundaryLengths[boundary(rng)]
                        : shortLength(rng);
    }
    ++field;
    t = TextOfBytes(length, rng);
    textBytes += length;
  };

  SettingsRecord r;
  for (std::int32_t* v : {&r.BaseLeft, &r.BaseTop, &r.BaseWidth, &r.BaseHeight, &r.ScreenWidth,
                          &r.ScreenHeight, &r.CldLeft, &r.CldTop, &r.CldFormat})
    *v = AnyValue<std::int32_t>(rng);
  text(r.TextFontName);
  for (std::int16_t* v : {&r.TextFontSize, &r.TextFontBold, &r.TextFontItalic, &r.LabelFontSize})
    *v = AnyValue<std::int16_t>(rng);
  r.StartMode = AnyValue<std::uint8_t>(rng);
  r.CldOpen = AnyValue<std::uint8_t>(rng);
  for (auto& t : r.PageText) text(t);
  for (auto& t : r.StyleCaption) text(t);
  for (auto& t : r.StyleText) text(t);
  for (auto& t : r.StampText) text(t);
  return r;
}

// Records of random numbers and texts of every length the file can hold are
// written and read back unchanged, in a file of exactly their length.
TEST(SettingsRoundTripTest, RandomRecordsComeBackWhole) {
  constexpr unsigned kSeed = 20140;
  std::mt19937 rng(kSeed);
  for (int n = 0; n < 40; ++n) {
    SCOPED_TRACE("record " + std::to_string(n) + " of seed " + std::to_string(kSeed));
    std::size_t textBytes = 0;
    const SettingsRecord r = RandomRecord(n, rng, textBytes);
    const core::EncodedSettings encoded = core::EncodeSettings(r);
    ASSERT_FALSE(encoded.tooLong) << encoded.tooLong->field << " " << encoded.tooLong->index;
    ASSERT_EQ(encoded.bytes.size(), 136 + textBytes);
    // Compared as a whole, so a failure does not print megabytes.
    EXPECT_TRUE(core::DecodeSettings(encoded.bytes) == r);
  }
}

}  // namespace
