/*
 * Checks which language Qt's own widget texts appear in, by reading a text box's context menu
 * before and after a translator is loaded. An installed translator acts on the whole application,
 * so a test has to take its own out again or the next would not start from English. Installed does
 * this at scope exit where the loader hands back a pointer; the last test gets none and searches
 * the application's children.
 */
#include "main_window/qt_translation.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTest>
#include <QTranslator>
#include <memory>

#include "dialogs/show_message.h"

namespace {

// Qt's own texts as a text box's right-button menu gives them: the first
// item's caption, without its key.
QString FirstMenuText() {
  // A new box and menu on each call, so the caption reflects the translators installed at that
  // moment.
  QPlainTextEdit box;
  const std::unique_ptr<QMenu> menu(box.createStandardContextMenu());
  // "&Undo\tCtrl+Z" gives "&Undo": the mnemonic mark stays, which the comparisons rely on.
  return menu->actions().value(0)->text().section(QLatin1Char('\t'), 0, 0);
}

// Takes a translator back out when the test ends.
struct Installed {
  QTranslator* translator;
  ~Installed() {
    // Null when no translation was loaded, as for the C locale.
    if (translator == nullptr) return;
    QCoreApplication::removeTranslator(translator);
    translator->deleteLater();
  }
};

TEST(QtTranslationTest, QtsTextsFollowALanguageQtIsTranslatedInto) {
  ASSERT_EQ(FirstMenuText(), QStringLiteral("&Undo"));
  const Installed ja{LoadQtTranslation(QLocale(QLocale::Japanese, QLocale::Japan))};
  // test.sh installs qt6-translations-l10n.
  ASSERT_NE(ja.translator, nullptr) << "qtbase_ja.qm is not in Qt's translations folder";
  EXPECT_TRUE(FirstMenuText().startsWith(QStringLiteral("元に戻す")))
      << FirstMenuText().toStdString();
}

TEST(QtTranslationTest, ALanguageWithoutTranslationKeepsQtsEnglish) {
  const Installed c{LoadQtTranslation(QLocale::c())};
  EXPECT_EQ(c.translator, nullptr);
  EXPECT_EQ(FirstMenuText(), QStringLiteral("&Undo"));
}

TEST(QtTranslationTest, OurMessageBoxesKeepTheirOkInEveryLanguage) {
  const Installed ja{LoadQtTranslation(QLocale(QLocale::Japanese, QLocale::Japan))};
  ShowQuietMessage(nullptr, QStringLiteral("テキスト"));
  QMessageBox* shown = nullptr;
  // ShowQuietMessage hands back no pointer here, so the box is looked up among the visible
  // top-level windows.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* box = qobject_cast<QMessageBox*>(w); box != nullptr && box->isVisible()) shown = box;
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->button(QMessageBox::Ok)->text(), QStringLiteral("OK"));
  shown->close();
}

TEST(QtTranslationTest, TheSystemsTranslationWaitsForTheFirstPaint) {
  QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
  QWidget window;
  LoadQtTranslationAfterFirstPaint(&window);
  // Runs whatever is already queued while the window is still hidden; none of it may load the
  // translation.
  QCoreApplication::processEvents();
  EXPECT_EQ(FirstMenuText(), QStringLiteral("&Undo"));
  window.show();
  // Keeps the event loop running, so the paint and the load after it can happen, for up to 5
  // seconds.
  QTRY_VERIFY_WITH_TIMEOUT(FirstMenuText() != QStringLiteral("&Undo"), 5000);
  QLocale::setDefault(QLocale::system());
  // The loaded translator belongs to the application; this test takes it out.
  for (QTranslator* t : qApp->findChildren<QTranslator*>(Qt::FindDirectChildrenOnly)) {
    QCoreApplication::removeTranslator(t);
    t->deleteLater();
  }
  EXPECT_EQ(FirstMenuText(), QStringLiteral("&Undo"));
}

}  // namespace
