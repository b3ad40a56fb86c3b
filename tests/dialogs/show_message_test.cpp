/*
 * Checks that a MessageRecorder collects shown texts in order and that a nested one takes them
 * over until its scope ends.
 */
#include "dialogs/show_message.h"

#include <gtest/gtest.h>

namespace {

TEST(ShowMessageTest, RecorderTakesTheTextsInOrderAndNests) {
  MessageRecorder outer;
  ShowMessage(nullptr, QStringLiteral("first"));
  {
    MessageRecorder inner;
    ShowMessage(nullptr, QStringLiteral("second"));
    EXPECT_EQ(inner.Texts(), QStringList{QStringLiteral("second")});
  }
  ShowMessage(nullptr, QStringLiteral("third"));
  EXPECT_EQ(outer.Texts(), (QStringList{QStringLiteral("first"), QStringLiteral("third")}));
}

}  // namespace
