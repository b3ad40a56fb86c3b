#pragma once

#include <QString>
#include <string>

namespace commands {

// The settings record keeps texts as UTF-16; Qt keeps them as QString. Both
// hold the same code units, so the conversion copies them unchanged.
inline QString FromU16(const std::u16string& s) {
  return QString(reinterpret_cast<const QChar*>(s.data()), static_cast<qsizetype>(s.size()));
}

inline std::u16string ToU16(const QString& s) {
  return std::u16string(reinterpret_cast<const char16_t*>(s.utf16()),
                        static_cast<std::size_t>(s.size()));
}

}  // namespace commands
