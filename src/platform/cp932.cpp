// Provisional converter: straight iconv calls. To be replaced by a table-driven
// converter built from the same iconv data.
#include "platform/cp932.h"

#include <iconv.h>

#include <cerrno>
#include <vector>

namespace platform {

std::u16string DecodeCp932(std::string_view bytes) {
  std::u16string out;
  iconv_t cd = iconv_open("UTF-16LE", "CP932");
  size_t i = 0;
  while (i < bytes.size()) {
    size_t len = (static_cast<unsigned char>(bytes[i]) >= 0x81 &&
                  static_cast<unsigned char>(bytes[i]) <= 0x9F) ||
                         (static_cast<unsigned char>(bytes[i]) >= 0xE0 &&
                          static_cast<unsigned char>(bytes[i]) <= 0xFC)
                     ? 2
                     : 1;
    if (i + len > bytes.size()) len = bytes.size() - i;
    char in[2] = {bytes[i], len > 1 ? bytes[i + 1] : '\0'};
    char16_t buf[4];
    char* ip = in;
    size_t il = len;
    char* op = reinterpret_cast<char*>(buf);
    size_t ol = sizeof buf;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    if (iconv(cd, &ip, &il, &op, &ol) == static_cast<size_t>(-1) || il != 0) {
      out.push_back(u'\uFFFD');
      i += 1;
      continue;
    }
    out.append(buf, (sizeof buf - ol) / 2);
    i += len;
  }
  iconv_close(cd);
  return out;
}

std::string EncodeCp932(std::u16string_view text) {
  std::string out;
  iconv_t cd = iconv_open("CP932", "UTF-16LE");
  for (size_t i = 0; i < text.size();) {
    size_t len = (text[i] >= 0xD800 && text[i] <= 0xDBFF && i + 1 < text.size()) ? 2 : 1;
    char16_t in[2] = {text[i], len > 1 ? text[i + 1] : u'\0'};
    char* ip = reinterpret_cast<char*>(in);
    size_t il = len * 2;
    char buf[8];
    char* op = buf;
    size_t ol = sizeof buf;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    if (iconv(cd, &ip, &il, &op, &ol) == static_cast<size_t>(-1) || il != 0)
      out.push_back('?');
    else
      out.append(buf, sizeof buf - ol);
    i += len;
  }
  iconv_close(cd);
  return out;
}

std::size_t Cp932Length(std::u16string_view text) { return EncodeCp932(text).size(); }

bool IsCp932Encodable(char32_t cp) {
  if (cp == U'?') return true;
  std::u16string s;
  if (cp >= 0x10000) {
    s.push_back(static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10)));
    s.push_back(static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF)));
  } else {
    s.push_back(static_cast<char16_t>(cp));
  }
  return EncodeCp932(s) != "?";
}

}  // namespace platform
