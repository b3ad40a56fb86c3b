#include "platform/cp932_iconv.h"

#if !defined(_WIN32)

#include <iconv.h>

#include <bit>
#include <cerrno>

namespace platform {
namespace {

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
void AskDecoder(Cp932Answers& a, Converter& decoder) {
  std::array<wchar_t, 4> out;
  std::size_t count = 0;
  for (unsigned b = 0; b < 256; ++b) {
    char in[1] = {static_cast<char>(b)};
    const auto answer = decoder.Ask(in, 1, out, count);
    a.lead[b] = answer == Converter::Answer::Incomplete;
    if (answer == Converter::Answer::Converted && IsOneBmpCharacter(out, count))
      a.single[b] = static_cast<char16_t>(out[0]);
  }
  for (unsigned l = 0; l < 256; ++l) {
    if (!a.lead[l]) continue;
    for (unsigned trail = 0; trail < 256; ++trail) {
      char in[2] = {static_cast<char>(l), static_cast<char>(trail)};
      if (decoder.Ask(in, 2, out, count) == Converter::Answer::Converted &&
          IsOneBmpCharacter(out, count) && out[0] != Cp932Answers::kNoPair)
        a.pair[l << 8 | trail] = static_cast<char16_t>(out[0]);
    }
  }
}

// Every BMP code point, the surrogates too (the converter takes none alone).
void AskEncoder(Cp932Answers& a, Converter& encoder) {
  std::array<char, 8> out;
  std::size_t count = 0;
  for (unsigned c = 0; c < 0x10000; ++c) {
    wchar_t in[1] = {static_cast<wchar_t>(c)};
    if (encoder.Ask(in, 1, out, count) != Converter::Answer::Converted) continue;
    const auto b0 = static_cast<unsigned char>(out[0]);
    if (count == 1) a.code[c] = b0;
    if (count == 2)
      a.code[c] = static_cast<std::uint16_t>(b0 << 8 | static_cast<unsigned char>(out[1]));
  }
}

}  // namespace

std::optional<Cp932Answers> AskIconvCp932() {
  Converter decoder(Direction::FromCp932);
  Converter encoder(Direction::ToCp932);
  if (!decoder.ok() || !encoder.ok()) return std::nullopt;
  Cp932Answers a;
  a.single.fill(u'\uFFFD');
  AskDecoder(a, decoder);
  AskEncoder(a, encoder);
  return a;
}

}  // namespace platform

#endif
