#pragma once

#include <filesystem>
#include <string>

namespace core {

// The program keeps paths as UTF-8 strings: what path::string() gives, and
// what Qt's QString::toStdString() gives. A std::filesystem::path made from
// one must read it as UTF-8; on Windows the plain constructor would take each
// byte for a character of its own, and a folder named in Japanese (or any
// name outside ASCII) would become another folder.
inline std::filesystem::path U8Path(const std::string& utf8) {
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

}  // namespace core
