#include "core/settings_codec.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "platform/cp932.h"

namespace core {
namespace {

// Low byte first: 0x0102 at width 2 goes out as 02 01. Signed values arrive already cast to
// unsigned, so negative ones are stored in two's complement.
void PutUnsigned(std::string& out, std::uint32_t value, int width) {
  for (int i = 0; i < width; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFFu));
}

// Every line break (CR LF, a lone CR, a lone LF) as CR LF.
std::u16string BreaksAsTyped(const std::u16string& text) {
  std::u16string out;
  out.reserve(text.size() + text.size() / 8);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c == u'\r' || c == u'\n') {
      out += u"\r\n";
      // Skips the LF of a CR LF pair, which would otherwise give a second break. LF followed by CR
      // still counts as two breaks.
      if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
    } else {
      out.push_back(c);
    }
  }
  return out;
}

class Writer {
 public:
  // Reserving the whole record at once spares the copies of a growing buffer.
  Writer(std::size_t capacity, const KeptChecks* checks) : checks_(checks) {
    bytes_.reserve(capacity);
  }

  void Int32(std::int32_t v) { PutUnsigned(bytes_, static_cast<std::uint32_t>(v), 4); }
  void Int16(std::int16_t v) { PutUnsigned(bytes_, static_cast<std::uint16_t>(v), 2); }
  void Byte(std::uint8_t v) { PutUnsigned(bytes_, v, 1); }

  void Text(const std::u16string& text, const char* field, int index = -1) {
    if (tooLong_) return;
    const std::string encoded = platform::EncodeCp932(text);
    // A count that wrapped or a text that was cut would corrupt every later field.
    if (encoded.size() > kMaxTextBytes) {
      tooLong_ = TextTooLong{field, index, encoded.size()};
      return;
    }
    Bytes(encoded, field, index);
  }

  // A text already in code page 932.
  void Bytes(std::string_view encoded, const char* field, int index) {
    if (tooLong_) return;
    if (encoded.size() > kMaxTextBytes) {
      tooLong_ = TextTooLong{field, index, encoded.size()};
      return;
    }
    // The count is in encoded bytes, not characters, and no terminator follows the text;
    // Reader::Raw depends on both.
    PutUnsigned(bytes_, static_cast<std::uint32_t>(encoded.size()), 2);
    bytes_ += encoded;
  }

  void Pages(const std::array<std::u16string, kPageCount>& texts, const PageBytes* kept,
             KeptPageBreaks breaks) {
    for (std::size_t i = 0; i < texts.size(); ++i) {
      const int index = static_cast<int>(i);
      const KeptBytes* bytes = kept != nullptr ? &(*kept)[i] : nullptr;
      if (bytes == nullptr || !bytes->has_value())
        Text(texts[i], "PageText", index);
      else if (PageUnchanged(i, **bytes))
        Bytes(**bytes, "PageText", index);
      else if (breaks == KeptPageBreaks::AsTyped)
        TypedOrAsRead(platform::DecodeCp932(**bytes), index);
      else
        Text(platform::DecodeCp932(**bytes), "PageText", index);
    }
  }

  // A page never opened whose breaks written CR LF would no longer fit (lone
  // CRs or LFs grow by a byte each) goes back as it was read: a file this
  // program could have written must always save.
  void TypedOrAsRead(const std::u16string& read, int index) {
    if (tooLong_) return;
    const std::string typed = platform::EncodeCp932(BreaksAsTyped(read));
    if (typed.size() <= kMaxTextBytes)
      Bytes(typed, "PageText", index);
    else
      Text(read, "PageText", index);
  }

  // `kept`: the group's slots of the kept texts, or null; `start`: where
  // they stand among all kept texts.
  template <std::size_t N>
  void Texts(const std::array<std::u16string, N>& texts, const char* field,
             const KeptBytes* kept = nullptr, std::size_t start = 0) {
    for (std::size_t i = 0; i < N; ++i) {
      const int index = static_cast<int>(i);
      if (kept == nullptr || !kept[i].has_value())
        Text(texts[i], field, index);
      else if (TextUnchanged(start + i, *kept[i]))
        Bytes(*kept[i], field, index);
      else
        Text(platform::DecodeCp932(*kept[i]), field, index);
    }
  }

  EncodedSettings Finish() {
    if (tooLong_) return {{}, tooLong_};
    return {std::move(bytes_), std::nullopt};
  }

 private:
  bool PageUnchanged(std::size_t page, std::string_view bytes) const {
    const auto known = checks_ != nullptr ? checks_->PageAnswer(page, bytes) : std::nullopt;
    // Tests first whether an answer is present, then the answer itself: a stored false must not be
    // taken for a missing one. Without an answer the check is made here, so unfinished KeptChecks
    // still serve.
    return known ? *known : WritesBackUnchanged(bytes);
  }
  bool TextUnchanged(std::size_t slot, std::string_view bytes) const {
    const auto known = checks_ != nullptr ? checks_->TextAnswer(slot, bytes) : std::nullopt;
    return known ? *known : platform::Cp932RoundTrips(bytes);
  }

  const KeptChecks* checks_;
  std::string bytes_;
  std::optional<TextTooLong> tooLong_;
};

// Takes fields from the front of the input; what the input does not reach
// reads as 0 or empty.
class Reader {
 public:
  // `file`: the buffer the bytes stand in, which kept texts become parts of;
  // without it they are copies.
  Reader(std::string_view bytes, const KeptBytes* file) : rest_(bytes), file_(file) {}

  std::int32_t Int32() { return static_cast<std::int32_t>(Unsigned(4)); }
  std::int16_t Int16() {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(Unsigned(2)));
  }
  std::uint8_t Byte() { return static_cast<std::uint8_t>(Unsigned(1)); }

  std::u16string Text() { return platform::DecodeCp932(Raw()); }

  // A count beyond the end yields just what is left: a count of 10 with 4 bytes remaining gives
  // those 4, and later fields read as 0 or empty.
  std::string_view Raw() {
    const std::size_t count = Unsigned(2);
    return Take(count);
  }

  // The next text as kept bytes; none when it is empty.
  KeptBytes Kept() {
    const std::string_view bytes = Raw();
    if (bytes.empty()) return {};
    if (file_ == nullptr) return KeptBytes(std::string(bytes));
    return file_->Part(static_cast<std::size_t>(bytes.data() - (*file_)->data()), bytes.size());
  }

  // `kept`: the group's slots of the kept texts, or null.
  template <std::size_t N>
  void Texts(std::array<std::u16string, N>& texts, KeptBytes* kept = nullptr) {
    for (std::size_t i = 0; i < N; ++i) {
      if (kept == nullptr) {
        texts[i] = Text();
        continue;
      }
      kept[i] = Kept();
    }
  }

 private:
  std::string_view Take(std::size_t n) {
    // Clamped to what is left, since remove_prefix past the end would be undefined.
    const std::string_view part = rest_.substr(0, std::min(n, rest_.size()));
    rest_.remove_prefix(part.size());
    return part;
  }

  std::uint32_t Unsigned(int width) {
    const std::string_view part = Take(static_cast<std::size_t>(width));
    std::uint32_t value = 0;
    // The unsigned char cast keeps a byte like 0xFF from spreading its sign over the higher bits.
    // Bytes the input lacks count as 0, so a lone 02 read at width 2 gives 2.
    for (std::size_t i = 0; i < part.size(); ++i)
      value |= static_cast<std::uint32_t>(static_cast<unsigned char>(part[i])) << (8 * i);
    return value;
  }

  std::string_view rest_;
  const KeptBytes* file_;
};

// At most two bytes per UTF-16 unit, plus the numbers and the byte counts; a
// kept text decodes to at most one unit per byte, and its line breaks written
// as typed to at most two.
std::size_t EncodedSizeBound(const SettingsRecord& r, const PageBytes* keptPages,
                             const TextBytes* keptTexts) {
  std::size_t units = 0;
  ForEachText(r, [&units](const std::u16string& t) { units += t.size(); });
  if (keptPages != nullptr)
    for (const auto& bytes : *keptPages) units += bytes ? bytes->size() : 0;
  if (keptTexts != nullptr)
    for (const auto& bytes : *keptTexts) units += bytes ? bytes->size() : 0;
  // 136 is nine 4-byte numbers (36), four 2-byte numbers (8), two single bytes and 45 two-byte
  // text counts (90). With 100 units of text the bound is 336.
  return 136 + 2 * units;
}

std::array<std::u16string, kStyleCount>& GroupTexts(SettingsRecord& r, KeptGroup group) {
  // The shared return type suits all three groups only while styles and stamps are equal in
  // number.
  static_assert(kStyleCount == kStampCount);
  switch (group) {
    case KeptGroup::StyleCaptions:
      return r.StyleCaption;
    case KeptGroup::StyleTexts:
      return r.StyleText;
    case KeptGroup::StampTexts:
      break;
  }
  return r.StampText;
}

// Where the group's slots start in the kept texts.
std::size_t GroupStart(KeptGroup group) {
  // Relies on the numeric values of KeptGroup: with eight texts in a group, value 1 starts at slot
  // 8.
  return static_cast<std::size_t>(group) * static_cast<std::size_t>(kStyleCount);
}

bool LineBreaksAreCrLf(std::string_view bytes) {
  // Neither byte is ever the second byte of a double-byte character. Every
  // CR has its LF and every LF its CR exactly when there are as many CR LF
  // pairs as CRs and as LFs. Counted without branches in blocks whose counts
  // fit a byte, which the compiler turns into vector code.
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t n = bytes.size();
  // Each counter grows by at most one per byte, so after 255 bytes a uint8_t can be full but has
  // not wrapped.
  constexpr std::size_t kBlock = 255;
  std::size_t carriageReturns = 0;
  std::size_t lineFeeds = 0;
  std::size_t pairs = 0;
  for (std::size_t at = 0; at < n; at += kBlock) {
    const std::size_t stop = std::min(n, at + kBlock);
    std::uint8_t cr = 0;
    std::uint8_t lf = 0;
    std::uint8_t crlf = 0;
    for (std::size_t i = at; i < stop; ++i) {
      cr = static_cast<std::uint8_t>(cr + (p[i] == '\r'));
      lf = static_cast<std::uint8_t>(lf + (p[i] == '\n'));
    }
    // The last byte has no successor to look at, hence n - 1, which cannot wrap because the outer
    // loop does not run for an empty text. A pair split between two blocks is counted with the
    // block that holds its CR.
    for (std::size_t i = at; i < std::min(stop, n - 1); ++i)
      crlf = static_cast<std::uint8_t>(crlf + ((p[i] == '\r') & (p[i + 1] == '\n')));
    carriageReturns += cr;
    lineFeeds += lf;
    pairs += crlf;
  }
  // One CR LF and one lone LF give 1 CR, 2 LFs and 1 pair, so the answer is false. A text without
  // breaks has three zeros and passes.
  return carriageReturns == pairs && lineFeeds == pairs;
}

}  // namespace

// Pages need both tests, while the other kept texts are judged by the round trip alone. The break
// count comes first, so a page with a lone CR or LF skips the round-trip test.
bool WritesBackUnchanged(std::string_view bytes) {
  return LineBreaksAreCrLf(bytes) && platform::Cp932RoundTrips(bytes);
}

void DecodeKeptTexts(SettingsRecord& r, TextBytes& kept, KeptGroup group) {
  std::array<std::u16string, kStyleCount>& texts = GroupTexts(r, group);
  const std::size_t start = GroupStart(group);
  for (std::size_t i = 0; i < texts.size(); ++i) {
    KeptBytes& bytes = kept[start + i];
    if (!bytes) continue;
    texts[i] = platform::DecodeCp932(*bytes);
    // From here on the record's text counts. With the slot still filled, the old bytes would be
    // written in place of later changes, and another call would decode over them.
    bytes.reset();
  }
}

void DecodeKeptTexts(SettingsRecord& r, TextBytes& kept) {
  for (KeptGroup group : {KeptGroup::StyleCaptions, KeptGroup::StyleTexts, KeptGroup::StampTexts})
    DecodeKeptTexts(r, kept, group);
}

// Compares address and length, not content, so kept bytes must not be altered in place between the
// check and the write.
std::optional<bool> KeptChecks::Match(const std::optional<Answer>& answer, std::string_view bytes) {
  if (!answer || answer->data != bytes.data() || answer->size != bytes.size()) return std::nullopt;
  return answer->unchanged;
}

std::optional<bool> KeptChecks::PageAnswer(std::size_t page, std::string_view bytes) const {
  return page < pages_.size() ? Match(pages_[page], bytes) : std::nullopt;
}

std::optional<bool> KeptChecks::TextAnswer(std::size_t slot, std::string_view bytes) const {
  return slot < texts_.size() ? Match(texts_[slot], bytes) : std::nullopt;
}

bool KeptChecks::CheckNext(const PageBytes& pages, const TextBytes& texts) {
  // Slots that are empty (or emptied since) are passed over: they are
  // written from the record's texts.
  for (; next_ < pages.size(); ++next_) {
    const KeptBytes& bytes = pages[next_];
    if (!bytes) continue;
    pages_[next_] = Answer{bytes->data(), bytes->size(), WritesBackUnchanged(*bytes)};
    ++next_;
    return true;
  }
  for (; next_ < pages.size() + texts.size(); ++next_) {
    const std::size_t slot = next_ - pages.size();
    const KeptBytes& bytes = texts[slot];
    if (!bytes) continue;
    texts_[slot] = Answer{bytes->data(), bytes->size(), platform::Cp932RoundTrips(*bytes)};
    ++next_;
    return true;
  }
  return false;
}

EncodedSettings EncodeSettings(const SettingsRecord& r, const PageBytes* keptPages,
                               const TextBytes* keptTexts, KeptPageBreaks breaks,
                               const KeptChecks* checks) {
  Writer w(EncodedSizeBound(r, keptPages, keptTexts), checks);
  for (std::int32_t v : {r.BaseLeft, r.BaseTop, r.BaseWidth, r.BaseHeight, r.ScreenWidth,
                         r.ScreenHeight, r.CldLeft, r.CldTop, r.CldFormat})
    w.Int32(v);
  w.Text(r.TextFontName, "TextFontName");
  for (std::int16_t v : {r.TextFontSize, r.TextFontBold, r.TextFontItalic, r.LabelFontSize})
    w.Int16(v);
  w.Byte(r.StartMode);
  w.Byte(r.CldOpen);
  w.Pages(r.PageText, keptPages, breaks);
  // Gives the group's first slot, from which Texts indexes, or null to make it use the record's
  // strings.
  const auto group = [keptTexts](KeptGroup g) {
    return keptTexts != nullptr ? keptTexts->data() + GroupStart(g) : nullptr;
  };
  w.Texts(r.StyleCaption, "StyleCaption", group(KeptGroup::StyleCaptions),
          GroupStart(KeptGroup::StyleCaptions));
  w.Texts(r.StyleText, "StyleText", group(KeptGroup::StyleTexts),
          GroupStart(KeptGroup::StyleTexts));
  w.Texts(r.StampText, "StampText", group(KeptGroup::StampTexts),
          GroupStart(KeptGroup::StampTexts));
  return w.Finish();
}

namespace {

SettingsRecord Decode(std::string_view bytes, const KeptBytes* file, PageBytes* keptPages,
                      TextBytes* keptTexts) {
  Reader in(bytes, file);
  SettingsRecord r;
  for (std::int32_t* v : {&r.BaseLeft, &r.BaseTop, &r.BaseWidth, &r.BaseHeight, &r.ScreenWidth,
                          &r.ScreenHeight, &r.CldLeft, &r.CldTop, &r.CldFormat})
    *v = in.Int32();
  r.TextFontName = in.Text();
  for (std::int16_t* v : {&r.TextFontSize, &r.TextFontBold, &r.TextFontItalic, &r.LabelFontSize})
    *v = in.Int16();
  r.StartMode = in.Byte();
  r.CldOpen = in.Byte();
  if (keptPages == nullptr) {
    in.Texts(r.PageText);
  } else {
    r.PageText[0] = in.Text();
    (*keptPages)[0].reset();
    for (std::size_t i = 1; i < r.PageText.size(); ++i) (*keptPages)[i] = in.Kept();
  }
  const auto group = [keptTexts](KeptGroup g) {
    return keptTexts != nullptr ? keptTexts->data() + GroupStart(g) : nullptr;
  };
  in.Texts(r.StyleCaption, group(KeptGroup::StyleCaptions));
  in.Texts(r.StyleText, group(KeptGroup::StyleTexts));
  in.Texts(r.StampText, group(KeptGroup::StampTexts));
  return r;
}

}  // namespace

SettingsRecord DecodeSettings(std::string_view bytes, PageBytes* keptPages, TextBytes* keptTexts) {
  return Decode(bytes, nullptr, keptPages, keptTexts);
}

SettingsRecord DecodeSettingsInPlace(const KeptBytes& file, PageBytes* keptPages,
                                     TextBytes* keptTexts) {
  return file ? Decode(*file, &file, keptPages, keptTexts)
              : Decode({}, nullptr, keptPages, keptTexts);
}

}  // namespace core
