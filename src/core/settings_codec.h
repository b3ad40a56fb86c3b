#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/settings_record.h"

namespace core {

// The 16-bit byte count in front of each text bounds its code page 932 form.
inline constexpr std::size_t kMaxTextBytes = 65535;

// The longest record: nine int32, four int16 and two bytes around the counts
// of 45 texts, every text at its longest. Nothing after it is ever read.
inline constexpr std::size_t kMaxSettingsBytes = 136 + 45 * kMaxTextBytes;

// A text whose code page 932 form does not fit the file's 16-bit byte count.
struct TextTooLong {
  std::string field;  // "TextFontName", "PageText", "StyleCaption", "StyleText", "StampText"
  int index = -1;     // element of a list of texts; -1 for a single text
  std::size_t bytes = 0;
  bool operator==(const TextTooLong&) const = default;
};

struct EncodedSettings {
  std::string bytes;                   // the whole file, when tooLong is empty
  std::optional<TextTooLong> tooLong;  // the first text that does not fit
};

// Bytes as the settings file holds them (one text's, or the whole file's),
// or none. The bytes never change once kept and are shared by every copy:
// the recovery record's encoder and each of its writes hold the start's
// texts without a second copy of up to 1.5 MB. A part of kept bytes (Part)
// shares the buffer it stands in, so the texts of one read of the file need
// no copies: the buffer the file was read into lives until its last part is
// dropped. Bytes given as a string are a buffer of their own. Holders on
// other threads may read and drop their copies at any time.
class KeptBytes {
 public:
  KeptBytes() = default;
  // Not explicit, so that a slot is set and cleared as an optional string is.
  KeptBytes(std::nullopt_t) {}
  KeptBytes(std::string bytes) { Own(std::move(bytes)); }
  KeptBytes(const char* bytes) : KeptBytes(std::string(bytes)) {}
  // `bytes` in a buffer that is never changed again and lives as long as
  // `buffer` does.
  KeptBytes(std::shared_ptr<const void> buffer, std::string_view bytes)
      : buffer_(std::move(buffer)), bytes_(bytes) {}

  // `count` bytes from `at` (fewer where the bytes end), in the same buffer.
  KeptBytes Part(std::size_t at, std::size_t count) const {
    if (!has_value()) return {};
    at = std::min(at, bytes_.size());
    return KeptBytes(buffer_, bytes_.substr(at, count));
  }

  bool has_value() const { return buffer_ != nullptr; }
  explicit operator bool() const { return has_value(); }
  const std::string_view& operator*() const { return bytes_; }
  const std::string_view* operator->() const { return &bytes_; }
  void reset() {
    buffer_.reset();
    bytes_ = {};
  }

  friend bool operator==(const KeptBytes& a, std::nullopt_t) { return !a.has_value(); }
  friend bool operator==(const KeptBytes& a, std::string_view b) {
    return a.has_value() && *a == b;
  }

 private:
  void Own(std::string bytes) {
    auto own = std::make_shared<const std::string>(std::move(bytes));
    bytes_ = *own;
    buffer_ = std::move(own);
  }

  std::shared_ptr<const void> buffer_;
  std::string_view bytes_;
};

// Page texts kept as the code page 932 bytes the file holds, by page index:
// decoding a page waits until the page is used. An empty slot is a page whose
// text is in the record.
using PageBytes = std::array<KeptBytes, kPageCount>;

// The style captions, style texts and stamp texts kept as the code page 932
// bytes the file holds, in file order (8 captions, 8 style texts, 8 stamps):
// decoding them waits until something needs them. An empty slot is a text
// that is in the record.
enum class KeptGroup { StyleCaptions, StyleTexts, StampTexts };
inline constexpr std::size_t kKeptTextCount = kStyleCount + kStyleCount + kStampCount;
using TextBytes = std::array<KeptBytes, kKeptTextCount>;

// Decodes the group's kept texts into the record and empties their slots.
void DecodeKeptTexts(SettingsRecord& record, TextBytes& kept, KeptGroup group);
// All three groups.
void DecodeKeptTexts(SettingsRecord& record, TextBytes& kept);

// How a kept page whose bytes do not write back unchanged is written: decoded
// and encoded as it is, or with every line break (CR LF, a lone CR, a lone
// LF) written CR LF, as a page opened in a box writes it; a page that would
// then be too long for the file is written as it is instead.
enum class KeptPageBreaks { AsRead, AsTyped };

// True when `bytes` are exactly what decoding and encoding them gives back:
// valid code page 932 throughout, and every line break CR LF. Such bytes can
// be written back as they are.
bool WritesBackUnchanged(std::string_view bytes);

// Whether each kept text writes back unchanged (WritesBackUnchanged for a
// page, a code page 932 round trip for a style caption, style text or stamp),
// worked out ahead of the save one text at a time, so that the save need not.
// An answer is kept with the place and length of the bytes it was worked out
// for and used only while the slot still holds them; a slot checked for other
// bytes, or not yet, is checked as it is written. The answer for the same
// bytes is the same either way, so the file's bytes never depend on it.
class KeptChecks {
 public:
  // Works out the answer for the next kept text that has none yet. False once
  // every kept text has one (nothing was checked).
  bool CheckNext(const PageBytes& pages, const TextBytes& texts);

  // The answer for `bytes` in page slot `page` or kept text slot `slot`, when
  // it was worked out for them.
  std::optional<bool> PageAnswer(std::size_t page, std::string_view bytes) const;
  std::optional<bool> TextAnswer(std::size_t slot, std::string_view bytes) const;

 private:
  struct Answer {
    const char* data = nullptr;
    std::size_t size = 0;
    bool unchanged = false;
  };
  static std::optional<bool> Match(const std::optional<Answer>& answer, std::string_view bytes);

  std::array<std::optional<Answer>, kPageCount> pages_{};
  std::array<std::optional<Answer>, kKeptTextCount> texts_{};
  std::size_t next_ = 0;  // pages first, then the kept texts in file order
};

// The record in the file layout: little-endian integers, each text as a 16-bit
// byte count and its code page 932 bytes, no gaps. A text too long for its
// count is reported in tooLong and no bytes are returned. A page with kept
// bytes is written from them in place of its PageText: unchanged when they
// write back unchanged, otherwise decoded and encoded (its line breaks as
// `breaks` says). A kept style caption, style text or stamp is written the
// same way in place of its text, its line breaks always as read. With
// `checks`, the answers already worked out for kept bytes are taken from there.
EncodedSettings EncodeSettings(const SettingsRecord& record, const PageBytes* keptPages = nullptr,
                               const TextBytes* keptTexts = nullptr,
                               KeptPageBreaks breaks = KeptPageBreaks::AsRead,
                               const KeptChecks* checks = nullptr);

// Reads the fields in file order. A field wholly beyond the end stays 0 or
// empty; bytes after the last field are ignored. A field cut off by the end
// keeps what is there: an integer its low bytes (the missing high bytes are
// 0), a text the bytes present after its count. With `keptPages`, the texts
// of pages 2 to 20 that are not empty are not decoded: their bytes go there
// and their PageText stays empty (every slot of `keptPages` is set anew).
// With `keptTexts`, likewise the style captions, style texts and stamps that
// are not empty. Each kept text is a copy of its bytes.
SettingsRecord DecodeSettings(std::string_view bytes, PageBytes* keptPages = nullptr,
                              TextBytes* keptTexts = nullptr);
// The same, but each kept text is a part of `file` (KeptBytes::Part), which
// its buffer then outlives, rather than a copy.
SettingsRecord DecodeSettingsInPlace(const KeptBytes& file, PageBytes* keptPages,
                                     TextBytes* keptTexts);

}  // namespace core
