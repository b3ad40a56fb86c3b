/*
 * Limits the length first, so the value stays below 100: "18" gives 18, "19", "08" and "1a" give
 * none.
 */
#include "dialogs/label_size.h"

std::optional<int> TypedLabelSize(std::u16string_view text) {
  if (text.empty() || text.size() > 2 || text.front() == u'0') return std::nullopt;
  int value = 0;
  for (const char16_t c : text) {
    if (c < u'0' || c > u'9') return std::nullopt;
    value = value * 10 + (c - u'0');
  }
  if (value > 18) return std::nullopt;
  return value;
}
