// Conversion between UTF-16 and code page 932.
//
// On Windows the system converter does the work. Elsewhere the conversion is
// plain lookups in constant tables compiled into the program
// (platform/cp932_table.inc), written from the C library's iconv "CP932" by
// tools/cp932_table_gen.cpp: nothing is built or opened when the program
// starts, and the tests compare the tables with the machine's iconv.
#include "platform/cp932.h"

#include <cstdint>
#include <memory>

namespace platform {
namespace {

constexpr bool IsHighSurrogate(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
constexpr bool IsLowSurrogate(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

}  // namespace
}  // namespace platform

#if defined(_WIN32)

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <algorithm>

namespace platform {
namespace {

constexpr UINT kCodePage = 932;
constexpr char16_t kReplacement = u'\uFFFD';
// Runs handed to the system stay well inside its int counts.
constexpr std::size_t kRun = std::size_t{1} << 16;

bool IsSurrogate(char16_t u) { return u >= 0xD800 && u <= 0xDFFF; }

// Decodes a run that must be valid as a whole; appends nothing and returns
// false when the system finds a bad byte in it.
bool AppendValidRun(std::string_view run, std::u16string& out) {
  if (run.empty()) return true;
  const std::size_t old = out.size();
  const int len = static_cast<int>(run.size());
  out.resize(old + run.size());  // at most one unit per byte
  const int got = MultiByteToWideChar(kCodePage, MB_ERR_INVALID_CHARS, run.data(), len,
                                      reinterpret_cast<LPWSTR>(out.data() + old), len);
  out.resize(old + static_cast<std::size_t>(std::max(got, 0)));
  return got > 0;
}

bool IsLeadByte(char b) { return IsDBCSLeadByteEx(kCodePage, static_cast<BYTE>(b)) != 0; }

// Decodes the character at i, or one U+FFFD for a bad byte; returns where the
// next character starts.
std::size_t AppendOne(std::string_view bytes, std::size_t i, std::u16string& out) {
  const std::size_t len = IsLeadByte(bytes[i]) && i + 1 < bytes.size() ? 2 : 1;
  if (AppendValidRun(bytes.substr(i, len), out)) return i + len;
  out.push_back(kReplacement);
  return i + 1;
}

// The end of a run of about kRun bytes from `from`, on a character boundary.
std::size_t RunEnd(std::string_view bytes, std::size_t from) {
  const std::size_t limit = std::min(bytes.size(), from + kRun);
  std::size_t i = from;
  while (i < limit) i += IsLeadByte(bytes[i]) ? 2 : 1;
  return std::min(i, bytes.size());
}

// Code page 932 has no characters beyond the BMP. The system may write one
// "?" per surrogate, so each pair and each lone surrogate becomes one "?".
std::u16string_view WithoutSurrogates(std::u16string_view text, std::u16string& storage) {
  if (std::none_of(text.begin(), text.end(), IsSurrogate)) return text;
  storage.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (IsHighSurrogate(text[i]) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) ++i;
    storage.push_back(IsSurrogate(text[i]) ? u'?' : text[i]);
  }
  return storage;
}

// Encodes surrogate-free text into dest (or only measures it when dest is
// null); returns the byte count.
std::size_t EncodeRuns(std::u16string_view text, char* dest) {
  std::size_t total = 0;
  for (std::size_t at = 0; at < text.size(); at += kRun) {
    const std::u16string_view run = text.substr(at, kRun);
    const int got =
        WideCharToMultiByte(kCodePage, WC_NO_BEST_FIT_CHARS, reinterpret_cast<LPCWCH>(run.data()),
                            static_cast<int>(run.size()), dest ? dest + total : nullptr,
                            dest ? static_cast<int>(run.size() * 2) : 0, "?", nullptr);
    total += static_cast<std::size_t>(std::max(got, 0));
  }
  return total;
}

}  // namespace

std::u16string DecodeCp932(std::string_view bytes) {
  std::u16string out;
  out.reserve(bytes.size());
  std::size_t i = 0;
  while (i < bytes.size()) {
    const std::size_t end = RunEnd(bytes, i);
    if (AppendValidRun(bytes.substr(i, end - i), out)) {
      i = end;
      continue;
    }
    // A bad byte somewhere in the run: take the run a character at a time.
    while (i < end) i = AppendOne(bytes, i, out);
  }
  return out;
}

std::string EncodeCp932(std::u16string_view text) {
  std::u16string storage;
  const std::u16string_view plain = WithoutSurrogates(text, storage);
  std::string out(plain.size() * 2, '\0');  // at most two bytes per unit
  out.resize(EncodeRuns(plain, out.data()));
  return out;
}

std::size_t Cp932Length(std::u16string_view text) {
  std::u16string storage;
  return EncodeRuns(WithoutSurrogates(text, storage), nullptr);
}

bool Cp932RoundTrips(std::string_view bytes) { return EncodeCp932(DecodeCp932(bytes)) == bytes; }

bool IsCp932Encodable(char32_t codePoint) {
  if (codePoint > 0xFFFF || IsSurrogate(static_cast<char16_t>(codePoint))) return false;
  const wchar_t unit = static_cast<wchar_t>(codePoint);
  char buf[4];
  BOOL usedDefault = FALSE;
  const int got = WideCharToMultiByte(kCodePage, WC_NO_BEST_FIT_CHARS, &unit, 1, buf, sizeof buf,
                                      "?", &usedDefault);
  return got > 0 && !usedDefault;
}

char32_t Cp932StoredForm(char32_t codePoint) {
  if (codePoint >= 0x10000 || IsSurrogate(static_cast<char16_t>(codePoint))) return U'?';
  const char16_t unit = static_cast<char16_t>(codePoint);
  const std::u16string back = DecodeCp932(EncodeCp932(std::u16string_view(&unit, 1)));
  return back.size() == 1 ? back[0] : U'?';
}

}  // namespace platform

#else  // POSIX: tables compiled in

#include <array>
#include <cstring>

#include "platform/cp932_table.h"

namespace platform {
namespace {

using cp932_table::kNoCode;
using cp932_table::kNoPair;

// kSingle, kLeadRow, kFirstTrail, kLastTrail, kPairs, kCodeRow and kCodes,
// written from the C library's iconv "CP932" by tools/cp932_table_gen.cpp.
#include "platform/cp932_table.inc"

constexpr std::size_t kLeadRows = std::size(kPairs);

// The pair rows spread out by the compiler to every trail byte, so that a
// pair costs one lookup with no range check.
using PairRows = std::array<std::array<char16_t, 256>, kLeadRows>;
constexpr PairRows WidePairs() {
  PairRows rows{};
  for (std::size_t row = 0; row < kLeadRows; ++row)
    for (unsigned trail = kFirstTrail; trail <= kLastTrail; ++trail)
      rows[row][trail] = kPairs[row][trail - kFirstTrail];
  return rows;
}
constexpr PairRows kWidePairs = WidePairs();

// What the pair decodes to, given the lead byte's row (row 0 for a byte that
// leads no pair); kNoPair when the pair is not valid.
constexpr char16_t PairOf(unsigned row, unsigned trail) { return kWidePairs[row][trail & 0xFF]; }

// The encode table spread out by the compiler to one entry per BMP code
// point, so that a character costs one lookup.
constexpr std::array<std::uint16_t, 0x10000> FlatCodes() {
  std::array<std::uint16_t, 0x10000> codes{};
  for (unsigned c = 0; c < 0x10000; ++c) codes[c] = kCodes[kCodeRow[c >> 8]][c & 0xFF];
  return codes;
}
constexpr std::array<std::uint16_t, 0x10000> kFlatCodes = FlatCodes();

constexpr std::uint16_t CodeOf(char16_t u) { return kFlatCodes[u]; }

// Bytes 00..7F stand for U+0000..U+007F in both directions.
constexpr bool AsciiIsPlain() {
  for (unsigned b = 0; b < 0x80; ++b)
    if (kSingle[b] != b || kLeadRow[b] != 0 || CodeOf(static_cast<char16_t>(b)) != b) return false;
  return true;
}
constexpr bool kPlainAscii = AsciiIsPlain();

// Widens eight bytes at p to o when all of them are ASCII. The bytes go
// through a local copy so the compiler knows o does not overlap them.
bool WidenEightAscii(const unsigned char* p, char16_t* o) {
  unsigned char chunk[8];
  std::memcpy(chunk, p, sizeof chunk);
  std::uint64_t word;
  std::memcpy(&word, chunk, sizeof word);
  if ((word & 0x8080808080808080u) != 0) return false;
  for (int k = 0; k < 8; ++k) o[k] = chunk[k];
  return true;
}

// Narrows four UTF-16 units at p to o when all of them are ASCII.
bool NarrowFourAscii(const char16_t* p, char* o) {
  char16_t chunk[4];
  std::memcpy(chunk, p, sizeof chunk);
  std::uint64_t word;
  std::memcpy(&word, chunk, sizeof word);
  if ((word & 0xFF80FF80FF80FF80u) != 0) return false;
  for (int k = 0; k < 4; ++k) o[k] = static_cast<char>(chunk[k]);
  return true;
}

}  // namespace

namespace {

// Decodes into `o`, which has room for one unit per byte; returns the units
// written.
std::size_t DecodeInto(std::string_view bytes, char16_t* const first) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const auto* const end = p + bytes.size();
  char16_t* o = first;
  while (p != end) {
    const unsigned b = *p;
    if (b < 0x80 && kPlainAscii) {
      while (end - p >= 8 && WidenEightAscii(p, o)) {
        p += 8;
        o += 8;
      }
      while (p != end && *p < 0x80) *o++ = *p++;
      continue;
    }
    if (kLeadRow[b] != 0 && end - p >= 2) {
      const char16_t paired = PairOf(kLeadRow[b], p[1]);
      if (paired != kNoPair) {
        *o++ = paired;
        p += 2;
        continue;
      }
    }
    *o++ = kSingle[b];
    ++p;
  }
  return static_cast<std::size_t>(o - first);
}

// Texts up to the settings file's limit decode through one reused buffer
// (at most 128 KiB), so the result is allocated once at its exact size and
// never zero-filled first.
constexpr std::size_t kScratchBytes = 65535;

}  // namespace

std::u16string DecodeCp932(std::string_view bytes) {
  if (bytes.empty()) return {};
  if (bytes.size() <= kScratchBytes) {
    thread_local std::unique_ptr<char16_t[]> scratch;
    thread_local std::size_t room = 0;
    if (room < bytes.size()) {
      scratch = std::make_unique_for_overwrite<char16_t[]>(bytes.size());
      room = bytes.size();
    }
    return std::u16string(scratch.get(), DecodeInto(bytes, scratch.get()));
  }
  std::u16string out(bytes.size(), u'\0');  // at most one unit per byte
  out.resize(DecodeInto(bytes, out.data()));
  return out;
}

namespace {

// What EncodeCp932 writes for one unit that is not a surrogate.
constexpr std::uint16_t WrittenCode(char16_t u) {
  const std::uint16_t code = CodeOf(u);
  return code == kNoCode ? std::uint16_t{'?'} : code;
}

// The code for the character at p, or '?' when code page 932 lacks it; moves
// p past the character (a surrogate pair is one character).
std::uint16_t NextCode(const char16_t*& p, const char16_t* end) {
  const char16_t u = *p++;
  if (IsHighSurrogate(u) && p != end && IsLowSurrogate(*p)) {
    ++p;
    return '?';
  }
  return WrittenCode(u);
}

}  // namespace

std::string EncodeCp932(std::u16string_view text) {
  if (text.empty()) return {};
  std::string out(text.size() * 2, '\0');  // at most two bytes per unit
  const char16_t* p = text.data();
  const char16_t* const end = p + text.size();
  char* o = out.data();
  while (p != end) {
    if (*p < 0x80 && kPlainAscii) {
      while (end - p >= 4 && NarrowFourAscii(p, o)) {
        p += 4;
        o += 4;
      }
      while (p != end && *p < 0x80) *o++ = static_cast<char>(*p++);
      continue;
    }
    const std::uint16_t code = NextCode(p, end);
    if (code >= 0x100) *o++ = static_cast<char>(code >> 8);
    *o++ = static_cast<char>(code & 0xFF);
  }
  out.resize(static_cast<std::size_t>(o - out.data()));
  return out;
}

std::size_t Cp932Length(std::u16string_view text) {
  const char16_t* p = text.data();
  const char16_t* const end = p + text.size();
  std::size_t n = 0;
  while (p != end) {
    if (*p < 0x80 && kPlainAscii) {
      ++p;
      ++n;
      continue;
    }
    n += NextCode(p, end) >= 0x100 ? 2 : 1;
  }
  return n;
}

namespace {

// For the check that bytes come back as they are: one bit per lead/trail
// pair (16 KiB in all), so that the check of a whole page stays in the
// fastest cache. Worked out by the compiler from the tables.
struct RoundTripBits {
  std::array<std::uint64_t, 1024> validPair{};  // the pair decodes to one character
  std::array<std::uint64_t, 1024> samePair{};   // ...which encodes as that pair again
  std::array<bool, 256> sameSingle{};           // the byte read alone encodes as itself again
  bool surrogates = false;                      // a byte or pair decodes to a surrogate
};

constexpr bool Bit(const std::array<std::uint64_t, 1024>& bits, unsigned index) {
  return (bits[index >> 6] >> (index & 63)) & 1;
}
constexpr void SetBit(std::array<std::uint64_t, 1024>& bits, unsigned index) {
  bits[index >> 6] |= std::uint64_t{1} << (index & 63);
}

constexpr RoundTripBits BuildRoundTripBits() {
  RoundTripBits bits;
  for (unsigned b = 0; b < 256; ++b) {
    const char16_t u = kSingle[b];
    bits.surrogates = bits.surrogates || IsHighSurrogate(u) || IsLowSurrogate(u);
    bits.sameSingle[b] = WrittenCode(u) == b;
    if (kLeadRow[b] == 0) continue;
    for (unsigned trail = 0; trail < 256; ++trail) {
      const unsigned index = b << 8 | trail;
      const char16_t paired = PairOf(kLeadRow[b], trail);
      if (paired == kNoPair) continue;
      bits.surrogates = bits.surrogates || IsHighSurrogate(paired) || IsLowSurrogate(paired);
      SetBit(bits.validPair, index);
      if (WrittenCode(paired) == index) SetBit(bits.samePair, index);
    }
  }
  return bits;
}

constexpr RoundTripBits kRoundTrip = BuildRoundTripBits();

}  // namespace

bool Cp932RoundTrips(std::string_view bytes) {
  // The decoder never yields a surrogate; should one come, the encoder's
  // pairing of surrogates decides, so ask the full conversion.
  if constexpr (kRoundTrip.surrogates) return EncodeCp932(DecodeCp932(bytes)) == bytes;
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const auto* const end = p + bytes.size();
  while (p != end) {
    const unsigned b = *p;
    if (b < 0x80 && kPlainAscii) {
      ++p;
      continue;
    }
    // The character as DecodeInto reads it: a valid pair, else one byte;
    // what EncodeCp932 writes for it must be the bytes it was read from.
    if (kLeadRow[b] != 0 && end - p >= 2 && Bit(kRoundTrip.validPair, b << 8 | p[1])) {
      if (!Bit(kRoundTrip.samePair, b << 8 | p[1])) return false;
      p += 2;
      continue;
    }
    if (!kRoundTrip.sameSingle[b]) return false;
    ++p;
  }
  return true;
}

bool IsCp932Encodable(char32_t codePoint) {
  return codePoint < 0x10000 && CodeOf(static_cast<char16_t>(codePoint)) != kNoCode;
}

char32_t Cp932StoredForm(char32_t codePoint) {
  const std::uint16_t code =
      codePoint < 0x10000 ? CodeOf(static_cast<char16_t>(codePoint)) : kNoCode;
  if (code == kNoCode) return U'?';
  return code < 0x100 ? kSingle[code] : PairOf(kLeadRow[code >> 8], code & 0xFF);
}

namespace cp932_table {

char16_t Single(unsigned byte) { return kSingle[byte & 0xFF]; }
bool IsLead(unsigned byte) { return kLeadRow[byte & 0xFF] != 0; }
char16_t Pair(unsigned lead, unsigned trail) { return PairOf(kLeadRow[lead & 0xFF], trail & 0xFF); }
std::uint16_t Code(char16_t character) { return CodeOf(character); }

}  // namespace cp932_table

}  // namespace platform

#endif
