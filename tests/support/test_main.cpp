#include <QApplication>
#include <gtest/gtest.h>

#include "platform/fonts.h"

// One QApplication for the whole test binary: window tests need it, and the
// plain tests do not mind it.
int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                    : qgetenv("QT_QPA_PLATFORM"));
  QApplication app(argc, argv);
  platform::RegisterFontSubstitutes();
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
