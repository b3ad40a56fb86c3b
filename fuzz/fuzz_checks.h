#pragma once

// The properties the fuzz targets check, as plain functions: each returns a
// description of the first broken property, or nothing. The fuzz targets
// abort on a description; the normal test suite runs the same checks over the
// seed corpora and over every input a fuzzer once found, so a fault found by
// fuzzing stays found.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "core/settings_codec.h"
#include "core/settings_record.h"
#include "platform/cp932.h"

namespace fuzz {

using Failure = std::optional<std::string>;

inline std::string HexBytes(std::string_view bytes) {
  std::string out;
  char buf[4];
  for (unsigned char b : bytes) {
    std::snprintf(buf, sizeof buf, "%02X ", b);
    out += buf;
  }
  return out;
}

inline std::string HexUnits(std::u16string_view units) {
  std::string out;
  char buf[8];
  for (char16_t u : units) {
    std::snprintf(buf, sizeof buf, "%04X ", static_cast<unsigned>(u));
    out += buf;
  }
  return out;
}

inline bool IsHighSurrogate(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
inline bool IsLowSurrogate(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }
inline bool IsSurrogate(char16_t u) { return u >= 0xD800 && u <= 0xDFFF; }

// Blocks whose look-alike characters the converter may encode one way (the
// yen sign as 5C, the wave dash as 8160): their bytes decode as another
// character. Anywhere else a character that encodes must come back as itself.
inline bool MayEncodeOneWay(char16_t c) {
  return (c >= 0x0080 && c <= 0x00FF) || (c >= 0x2000 && c <= 0x206F) ||
         (c >= 0x2100 && c <= 0x22FF) || (c >= 0x3000 && c <= 0x303F) ||
         (c >= 0xFF00 && c <= 0xFFEF);
}

// The character at `offset` taken the way the decoder must: a pair when the
// two bytes decode as one good character, else one byte on its own. Sets
// `length` to the bytes it takes; 0xFFFF when a byte does not give one unit.
inline char16_t Cp932CharacterAt(std::string_view bytes, std::size_t offset, std::size_t& length) {
  if (offset + 1 < bytes.size()) {
    const std::u16string pair = platform::DecodeCp932(bytes.substr(offset, 2));
    if (pair.size() == 1 && pair[0] != u'\uFFFD') {
      length = 2;
      return pair[0];
    }
  }
  length = 1;
  const std::u16string single = platform::DecodeCp932(bytes.substr(offset, 1));
  return single.size() == 1 ? single[0] : char16_t{0xFFFF};
}

// Decoding any bytes: every byte is accounted for, each bad byte is one
// U+FFFD, and every good character encodes back to its own bytes (or, for a
// character with several codes, to its preferred code, which decodes to the
// same character). Re-encoding the whole text gives those bytes with "?" for
// each bad byte.
inline Failure CheckCp932Decode(std::string_view bytes) {
  const std::u16string decoded = platform::DecodeCp932(bytes);
  std::u16string expected;
  std::string reencoded;
  std::size_t length = 0;
  for (std::size_t at = 0; at < bytes.size(); at += length) {
    const char16_t unit = Cp932CharacterAt(bytes, at, length);
    const std::string_view source = bytes.substr(at, length);
    if (unit == 0xFFFF) return "byte " + HexBytes(source) + "does not decode to one unit";
    expected.push_back(unit);
    if (unit == u'\uFFFD') {
      reencoded += '?';
      continue;
    }
    const std::u16string alone(1, unit);
    const std::string back = platform::EncodeCp932(alone);
    if (back != source && (length != 2 || platform::DecodeCp932(back) != alone))
      return "code " + HexBytes(source) + "decodes to " + HexUnits(alone) + "which encodes as " +
             HexBytes(back);
    reencoded += back;
  }
  if (decoded != expected)
    return "decoding " + HexBytes(bytes) + "gave " + HexUnits(decoded) + "instead of " +
           HexUnits(expected);
  const std::string encoded = platform::EncodeCp932(decoded);
  if (encoded != reencoded)
    return "re-encoding " + HexUnits(decoded) + "gave " + HexBytes(encoded) + "instead of " +
           HexBytes(reencoded);
  if (platform::Cp932Length(decoded) != encoded.size())
    return "Cp932Length differs from EncodeCp932";
  if (platform::Cp932RoundTrips(bytes) != (encoded == bytes))
    return "Cp932RoundTrips differs from decoding and encoding " + HexBytes(bytes);
  return std::nullopt;
}

// Encoding any UTF-16, lone surrogates included: each character encodes on
// its own as it does inside the text; one that code page 932 lacks (a
// surrogate pair, a lone surrogate) becomes one "?"; one that it has decodes
// back to itself, or, for a one-way look-alike, to a character that encodes
// to the same bytes.
inline Failure CheckCp932Encode(std::u16string_view text) {
  std::string expectedBytes;
  std::u16string expectedText;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (IsSurrogate(c)) {
      if (IsHighSurrogate(c) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) ++i;
      expectedBytes += '?';
      expectedText += u'?';
      continue;
    }
    const std::string alone = platform::EncodeCp932(std::u16string(1, c));
    if (!platform::IsCp932Encodable(c)) {
      if (alone != "?") return "unencodable " + HexUnits({&c, 1}) + "gave " + HexBytes(alone);
    } else {
      const std::u16string back = platform::DecodeCp932(alone);
      const bool same = back.size() == 1 && back[0] == c;
      const bool oneWay = back.size() == 1 && back[0] != u'\uFFFD' && MayEncodeOneWay(c) &&
                          platform::EncodeCp932(back) == alone;
      if (alone.empty() || alone.size() > 2 || !(same || oneWay))
        return "character " + HexUnits({&c, 1}) + "encodes as " + HexBytes(alone) +
               "which decodes to " + HexUnits(back);
    }
    expectedBytes += alone;
    expectedText += platform::DecodeCp932(alone);
  }
  const std::string encoded = platform::EncodeCp932(text);
  if (encoded != expectedBytes)
    return "encoding " + HexUnits(text) + "gave " + HexBytes(encoded) + "instead of " +
           HexBytes(expectedBytes);
  if (platform::Cp932Length(text) != encoded.size()) return "Cp932Length differs from EncodeCp932";
  if (platform::DecodeCp932(encoded) != expectedText)
    return "the bytes of " + HexUnits(text) + "decode to " +
           HexUnits(platform::DecodeCp932(encoded));
  return std::nullopt;
}

// UTF-16 units from raw fuzz bytes, little-endian; an odd last byte is dropped.
inline std::u16string UnitsFromBytes(std::string_view bytes) {
  std::u16string units;
  units.reserve(bytes.size() / 2);
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
    units.push_back(static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                          static_cast<unsigned char>(bytes[i + 1]) << 8));
  return units;
}

using core::ForEachText;

// Reading any bytes as a settings file: no text holds more units than the
// file has bytes; when the record fits the file layout, its file is exactly
// 136 bytes plus the text byte counts and reads back as the same record
// (each text as its code page 932 form gives it back: "?" for what the file
// had as bad bytes); writing that record again gives the same file, and so
// does writing it with pages 2 to 20 kept as the bytes they were read as.
inline Failure CheckSettingsReader(std::string_view bytes) {
  core::SettingsRecord record = core::DecodeSettings(bytes);
  std::size_t units = 0;
  std::size_t textBytes = 0;
  std::optional<std::size_t> firstTooLong;
  ForEachText(record, [&](const std::u16string& t) {
    units += t.size();
    const std::size_t n = platform::Cp932Length(t);
    if (n > core::kMaxTextBytes && !firstTooLong) firstTooLong = n;
    textBytes += n;
  });
  if (units > bytes.size()) return "the record holds more text than the file has bytes";

  const core::EncodedSettings encoded = core::EncodeSettings(record);
  // Pages, styles and stamps kept as the file's bytes until used (copied
  // out, or as parts of the buffer the file was read into) are written as
  // the decoded record writes them.
  for (const bool inPlace : {false, true}) {
    core::PageBytes kept;
    core::TextBytes keptTexts;
    const core::SettingsRecord lazyRecord =
        inPlace
            ? core::DecodeSettingsInPlace(core::KeptBytes(std::string(bytes)), &kept, &keptTexts)
            : core::DecodeSettings(bytes, &kept, &keptTexts);
    const core::EncodedSettings lazy = core::EncodeSettings(lazyRecord, &kept, &keptTexts);
    if (lazy.bytes != encoded.bytes || lazy.tooLong != encoded.tooLong)
      return inPlace ? "texts kept in the file's buffer are written differently"
                     : "texts kept as bytes are written differently";
  }
  if (encoded.tooLong) {
    if (!firstTooLong || encoded.tooLong->bytes != *firstTooLong || !encoded.bytes.empty())
      return "a text was reported too long wrongly: " + encoded.tooLong->field;
    return std::nullopt;
  }
  if (firstTooLong) return "a text too long for its count was written";
  if (encoded.bytes.size() != 136 + textBytes)
    return "the file is " + std::to_string(encoded.bytes.size()) + " bytes, not 136 + " +
           std::to_string(textBytes);

  core::SettingsRecord expected = record;
  ForEachText(expected,
              [](std::u16string& t) { t = platform::DecodeCp932(platform::EncodeCp932(t)); });
  const core::SettingsRecord back = core::DecodeSettings(encoded.bytes);
  if (!(back == expected)) return "the written record reads back differently";
  const core::EncodedSettings again = core::EncodeSettings(back);
  if (again.tooLong || again.bytes != encoded.bytes) return "writing the record again differs";
  return std::nullopt;
}

}  // namespace fuzz
