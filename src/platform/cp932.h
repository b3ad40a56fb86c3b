#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Conversion between UTF-16 text and code page 932 (Windows Shift_JIS).
namespace platform {

// Bytes that are not valid code page 932 decode to U+FFFD, one per bad byte.
// A lead byte followed by a byte that does not complete it is one bad byte,
// and decoding goes on at the byte after it. A lead byte at the very end of
// the input is a bad byte too. NUL bytes decode to U+0000.
std::u16string DecodeCp932(std::string_view bytes);

// A character that code page 932 lacks encodes as "?" (one per character; a
// surrogate pair is one character, a lone surrogate is one "?").
std::string EncodeCp932(std::u16string_view text);

// The length EncodeCp932 would return, without building the bytes.
std::size_t Cp932Length(std::u16string_view text);

// True when EncodeCp932(DecodeCp932(bytes)) == bytes: every byte valid and
// every character in the form the encoder writes. Builds neither text.
bool Cp932RoundTrips(std::string_view bytes);

// True when the code point has a code page 932 form.
bool IsCp932Encodable(char32_t codePoint);

// What the character becomes once stored in code page 932 and read back:
// itself for nearly every character, its look-alike for the few the encoder
// takes one way (U+301C WAVE DASH comes back as U+FF5E), and "?" for a
// character code page 932 lacks.
char32_t Cp932StoredForm(char32_t codePoint);

}  // namespace platform
