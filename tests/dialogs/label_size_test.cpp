/*
 * Runs a table of typed texts through TypedLabelSize, which must give a size or no value.
 */
#include "dialogs/label_size.h"

#include <gtest/gtest.h>

#include <QString>

namespace {

TEST(TypedLabelSizeTest, OnlyOneToEighteenAsPlainDigits) {
  // Blanks, signs, leading zeros and the full-width １ are refused even where the number itself
  // would be in range.
  struct {
    const char16_t* text;
    std::optional<int> size;
  } const cases[] = {
      {u"1", 1},   {u"9", 9},   {u"12", 12}, {u"18", 18},  {u"0", {}},
      {u"19", {}}, {u"08", {}}, {u" 9", {}}, {u"9 ", {}},  {u"+9", {}},
      {u"-1", {}}, {u"a", {}},  {u"", {}},   {u"100", {}}, {u"１", {}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TypedLabelSize(c.text), c.size) << QString::fromUtf16(c.text).toStdString();
}

}  // namespace
