// Prints what this build's code page 932 converter does with every single
// byte, every two-byte sequence that starts with a byte from 80 to FF, and
// every BMP character, one line each:
//   D 82A0 3042        bytes 82 A0 decode to U+3042
//   E 3042 82A0        U+3042 encodes as 82 A0
// Two builds' outputs compare line by line (scripts/windows.sh).
#include <cstdio>
#include <string>

#include "platform/cp932.h"

namespace {

void PrintUnits(const std::u16string& units) {
  for (char16_t u : units) std::printf(" %04X", static_cast<unsigned>(u));
}

void PrintBytes(const std::string& bytes) {
  std::printf(" ");
  for (char b : bytes) std::printf("%02X", static_cast<unsigned>(static_cast<unsigned char>(b)));
}

void Decode(const std::string& bytes) {
  std::printf("D");
  PrintBytes(bytes);
  PrintUnits(platform::DecodeCp932(bytes));
  std::printf("\n");
}

}  // namespace

int main() {
  for (unsigned b = 0; b < 0x100; ++b) Decode(std::string(1, static_cast<char>(b)));
  for (unsigned lead = 0x80; lead < 0x100; ++lead)
    for (unsigned trail = 0; trail < 0x100; ++trail)
      Decode({static_cast<char>(lead), static_cast<char>(trail)});
  for (unsigned c = 0; c < 0x10000; ++c) {
    if (c >= 0xD800 && c <= 0xDFFF) continue;
    std::printf("E %04X", c);
    PrintBytes(platform::EncodeCp932(std::u16string(1, static_cast<char16_t>(c))));
    std::printf("\n");
  }
  return 0;
}
