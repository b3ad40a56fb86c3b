// Conversion between UTF-16 and code page 932.
//
// On Windows the system converter does the work. Elsewhere the C library's
// iconv "CP932" is the reference, but it is asked only once: the first call
// builds lookup tables from its answers, and every conversion after that is
// plain table lookups.
#include "platform/cp932.h"

#include <cstdint>
#include <memory>

namespace platform {
namespace {

constexpr char16_t kReplacement = u'\uFFFD';

bool IsHighSurrogate(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool IsLowSurrogate(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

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

#else  // POSIX: tables built from iconv

#include <iconv.h>

#include <array>
#include <bit>
#include <cerrno>
#include <cstring>
#include <vector>

namespace platform {
namespace {

// No pair decodes to U+0000, so it marks a lead/trail pair that is not valid.
constexpr char16_t kNoPair = 0;
// Trail bytes stop at 0xFC, so 0xFFFF is never a code.
constexpr std::uint16_t kNoCode = 0xFFFF;

struct Tables {
  // What a byte decodes to on its own: U+FFFD for bad bytes and lead bytes.
  std::array<char16_t, 256> single{};
  std::array<bool, 256> lead{};
  // Indexed by lead << 8 | trail.
  std::vector<char16_t> pair = std::vector<char16_t>(0x10000, kNoPair);
  // Indexed by BMP code point: the byte (below 0x100) or the lead/trail pair.
  std::vector<std::uint16_t> code = std::vector<std::uint16_t>(0x10000, kNoCode);
  // Bytes 00..7F stand for U+0000..U+007F in both directions.
  bool plainAscii = false;
};

// iconv's side of every question is UCS-4 in wchar_t: "WCHAR_T" is the C
// library's own internal form, the cheapest to convert from and to.
static_assert(sizeof(wchar_t) == 4, "wchar_t holds UCS-4 on POSIX systems");
constexpr const char* kUcs4Names[] = {
    "WCHAR_T", std::endian::native == std::endian::little ? "UTF-32LE" : "UTF-32BE"};

enum class Direction { FromCp932, ToCp932 };

class Converter {
 public:
  explicit Converter(Direction direction) {
    for (const char* ucs4 : kUcs4Names) {
      cd_ = direction == Direction::ToCp932 ? iconv_open("CP932", ucs4) : iconv_open(ucs4, "CP932");
      if (ok()) break;
    }
  }
  ~Converter() {
    if (ok()) iconv_close(cd_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;
  bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

  enum class Answer { Converted, Incomplete, Rejected };

  // Converts one short input; `out` receives the units written.
  template <class In, class Out, std::size_t N>
  Answer Ask(In* in, std::size_t inCount, std::array<Out, N>& out, std::size_t& outCount) {
    char* ip = reinterpret_cast<char*>(in);
    std::size_t il = inCount * sizeof(In);
    char* op = reinterpret_cast<char*>(out.data());
    std::size_t ol = sizeof out;
    outCount = 0;
    if (iconv(cd_, &ip, &il, &op, &ol) == static_cast<std::size_t>(-1)) {
      const Answer answer = errno == EINVAL ? Answer::Incomplete : Answer::Rejected;
      iconv(cd_, nullptr, nullptr, nullptr, nullptr);
      return answer;
    }
    outCount = (sizeof out - ol) / sizeof(Out);
    return Answer::Converted;
  }

 private:
  iconv_t cd_ = reinterpret_cast<iconv_t>(-1);
};

// True when iconv wrote exactly one character that fits the tables.
bool IsOneBmpCharacter(const std::array<wchar_t, 4>& out, std::size_t count) {
  return count == 1 && out[0] >= 0 && out[0] <= 0xFFFF;
}

// Every single byte, then every trail after every lead byte.
void BuildDecodeTable(Tables& t, Converter& decoder) {
  std::array<wchar_t, 4> out;
  std::size_t count = 0;
  for (unsigned b = 0; b < 256; ++b) {
    char in[1] = {static_cast<char>(b)};
    const auto answer = decoder.Ask(in, 1, out, count);
    t.lead[b] = answer == Converter::Answer::Incomplete;
    if (answer == Converter::Answer::Converted && IsOneBmpCharacter(out, count))
      t.single[b] = static_cast<char16_t>(out[0]);
  }
  for (unsigned l = 0; l < 256; ++l) {
    if (!t.lead[l]) continue;
    for (unsigned trail = 0; trail < 256; ++trail) {
      char in[2] = {static_cast<char>(l), static_cast<char>(trail)};
      if (decoder.Ask(in, 2, out, count) == Converter::Answer::Converted &&
          IsOneBmpCharacter(out, count) && out[0] != kNoPair)
        t.pair[l << 8 | trail] = static_cast<char16_t>(out[0]);
    }
  }
}

// Blocks where converters keep one-way forms of compatibility characters
// (U+00A5 YEN SIGN to 5C, U+301C WAVE DASH to 8160).
constexpr std::array<std::array<char16_t, 2>, 5> kCheckedBlocks{
    {{0x0080, 0x00FF}, {0x2000, 0x206F}, {0x2100, 0x22FF}, {0x3000, 0x303F}, {0xFF00, 0xFFEF}}};

// The encoder is asked about every character the decode table produced, so
// its own choice among duplicate codes wins, and about the checked blocks.
// That is about a seventh of the BMP, and the rest has no code page 932 form.
void BuildEncodeTable(Tables& t, Converter& encoder) {
  std::vector<bool> wanted(0x10000, false);
  for (char16_t c : t.single) wanted[c] = true;
  for (char16_t c : t.pair) wanted[c] = true;
  for (const auto& [first, last] : kCheckedBlocks)
    for (unsigned c = first; c <= last; ++c) wanted[c] = true;
  std::array<char, 8> out;
  std::size_t count = 0;
  for (unsigned c = 0; c < 0x10000; ++c) {
    if (!wanted[c]) continue;
    wchar_t in[1] = {static_cast<wchar_t>(c)};
    if (encoder.Ask(in, 1, out, count) != Converter::Answer::Converted) continue;
    const auto b0 = static_cast<unsigned char>(out[0]);
    if (count == 1) t.code[c] = b0;
    if (count == 2)
      t.code[c] = static_cast<std::uint16_t>(b0 << 8 | static_cast<unsigned char>(out[1]));
  }
}

Tables BuildTables() {
  Tables t;
  t.single.fill(kReplacement);
  Converter decoder(Direction::FromCp932);
  Converter encoder(Direction::ToCp932);
  if (decoder.ok() && encoder.ok()) {
    BuildDecodeTable(t, decoder);
    BuildEncodeTable(t, encoder);
  } else {
    // Without the C library's converter only ASCII gets through.
    for (unsigned b = 0; b < 0x80; ++b) {
      t.single[b] = static_cast<char16_t>(b);
      t.code[b] = static_cast<std::uint16_t>(b);
    }
  }
  t.plainAscii = true;
  for (unsigned b = 0; b < 0x80; ++b)
    if (t.single[b] != b || t.lead[b] || t.code[b] != b) t.plainAscii = false;
  return t;
}

const Tables& GetTables() {
  static const Tables tables = BuildTables();
  return tables;
}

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
std::size_t DecodeInto(const Tables& t, std::string_view bytes, char16_t* const first) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const auto* const end = p + bytes.size();
  char16_t* o = first;
  while (p != end) {
    const unsigned b = *p;
    if (b < 0x80 && t.plainAscii) {
      while (end - p >= 8 && WidenEightAscii(p, o)) {
        p += 8;
        o += 8;
      }
      while (p != end && *p < 0x80) *o++ = *p++;
      continue;
    }
    if (t.lead[b] && end - p >= 2) {
      const char16_t paired = t.pair[b << 8 | p[1]];
      if (paired != kNoPair) {
        *o++ = paired;
        p += 2;
        continue;
      }
    }
    *o++ = t.single[b];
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
  if (bytes.empty()) return {};  // no need to build the tables for nothing
  const Tables& t = GetTables();
  if (bytes.size() <= kScratchBytes) {
    thread_local std::unique_ptr<char16_t[]> scratch;
    thread_local std::size_t room = 0;
    if (room < bytes.size()) {
      scratch = std::make_unique_for_overwrite<char16_t[]>(bytes.size());
      room = bytes.size();
    }
    return std::u16string(scratch.get(), DecodeInto(t, bytes, scratch.get()));
  }
  std::u16string out(bytes.size(), u'\0');  // at most one unit per byte
  out.resize(DecodeInto(t, bytes, out.data()));
  return out;
}

namespace {

// The code for the character at p, or '?' when code page 932 lacks it; moves
// p past the character (a surrogate pair is one character).
std::uint16_t NextCode(const Tables& t, const char16_t*& p, const char16_t* end) {
  const char16_t u = *p++;
  if (IsHighSurrogate(u) && p != end && IsLowSurrogate(*p)) {
    ++p;
    return '?';
  }
  const std::uint16_t code = t.code[u];
  return code == kNoCode ? std::uint16_t{'?'} : code;
}

}  // namespace

std::string EncodeCp932(std::u16string_view text) {
  if (text.empty()) return {};
  const Tables& t = GetTables();
  std::string out(text.size() * 2, '\0');  // at most two bytes per unit
  const char16_t* p = text.data();
  const char16_t* const end = p + text.size();
  char* o = out.data();
  while (p != end) {
    if (*p < 0x80 && t.plainAscii) {
      while (end - p >= 4 && NarrowFourAscii(p, o)) {
        p += 4;
        o += 4;
      }
      while (p != end && *p < 0x80) *o++ = static_cast<char>(*p++);
      continue;
    }
    const std::uint16_t code = NextCode(t, p, end);
    if (code >= 0x100) *o++ = static_cast<char>(code >> 8);
    *o++ = static_cast<char>(code & 0xFF);
  }
  out.resize(static_cast<std::size_t>(o - out.data()));
  return out;
}

std::size_t Cp932Length(std::u16string_view text) {
  if (text.empty()) return 0;
  const Tables& t = GetTables();
  const char16_t* p = text.data();
  const char16_t* const end = p + text.size();
  std::size_t n = 0;
  while (p != end) {
    if (*p < 0x80 && t.plainAscii) {
      ++p;
      ++n;
      continue;
    }
    n += NextCode(t, p, end) >= 0x100 ? 2 : 1;
  }
  return n;
}

namespace {

// For the check that bytes come back as they are: one bit per lead/trail
// pair (16 KiB in all, where the tables it is built from take 256 KiB), so
// that the check of a whole page stays in the fastest cache.
struct RoundTripBits {
  std::array<std::uint64_t, 1024> validPair{};  // the pair decodes to one character
  std::array<std::uint64_t, 1024> samePair{};   // ...which encodes as that pair again
  std::array<bool, 256> sameSingle{};           // the byte read alone encodes as itself again
  bool surrogates = false;                      // a byte or pair decodes to a surrogate
};

bool Bit(const std::array<std::uint64_t, 1024>& bits, unsigned index) {
  return (bits[index >> 6] >> (index & 63)) & 1;
}
void SetBit(std::array<std::uint64_t, 1024>& bits, unsigned index) {
  bits[index >> 6] |= std::uint64_t{1} << (index & 63);
}

// What EncodeCp932 writes for one decoded unit that is not a surrogate.
std::uint16_t CodeOf(const Tables& t, char16_t u) {
  return t.code[u] == kNoCode ? std::uint16_t{'?'} : t.code[u];
}

RoundTripBits BuildRoundTripBits(const Tables& t) {
  RoundTripBits bits;
  for (unsigned b = 0; b < 256; ++b) {
    const char16_t u = t.single[b];
    bits.surrogates = bits.surrogates || IsHighSurrogate(u) || IsLowSurrogate(u);
    bits.sameSingle[b] = CodeOf(t, u) == b;
    if (!t.lead[b]) continue;
    for (unsigned trail = 0; trail < 256; ++trail) {
      const unsigned index = b << 8 | trail;
      const char16_t paired = t.pair[index];
      if (paired == kNoPair) continue;
      bits.surrogates = bits.surrogates || IsHighSurrogate(paired) || IsLowSurrogate(paired);
      SetBit(bits.validPair, index);
      if (CodeOf(t, paired) == index) SetBit(bits.samePair, index);
    }
  }
  return bits;
}

}  // namespace

bool Cp932RoundTrips(std::string_view bytes) {
  if (bytes.empty()) return true;
  const Tables& t = GetTables();
  static const RoundTripBits bits = BuildRoundTripBits(t);
  // The decoder never yields a surrogate; should one come, the encoder's
  // pairing of surrogates decides, so ask the full conversion.
  if (bits.surrogates) return EncodeCp932(DecodeCp932(bytes)) == bytes;
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const auto* const end = p + bytes.size();
  while (p != end) {
    const unsigned b = *p;
    if (b < 0x80 && t.plainAscii) {
      ++p;
      continue;
    }
    // The character as DecodeInto reads it: a valid pair, else one byte;
    // what EncodeCp932 writes for it must be the bytes it was read from.
    if (t.lead[b] && end - p >= 2 && Bit(bits.validPair, b << 8 | p[1])) {
      if (!Bit(bits.samePair, b << 8 | p[1])) return false;
      p += 2;
      continue;
    }
    if (!bits.sameSingle[b]) return false;
    ++p;
  }
  return true;
}

bool IsCp932Encodable(char32_t codePoint) {
  return codePoint < 0x10000 && GetTables().code[codePoint] != kNoCode;
}

char32_t Cp932StoredForm(char32_t codePoint) {
  if (!IsCp932Encodable(codePoint)) return U'?';
  const Tables& t = GetTables();
  const std::uint16_t code = t.code[codePoint];
  return code < 0x100 ? t.single[code] : t.pair[code];
}

}  // namespace platform

#endif
