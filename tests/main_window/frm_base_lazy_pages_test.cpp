// Page boxes made on first use: whoever asks for a page, whenever, gets a
// live box with its saved text and the page font, and a page nobody used is
// saved exactly as the fully decoded record would be.
#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollBar>
#include <QTest>
#include <QTextDocument>

#include "commands/text_convert.h"
#include "confirm/frm_del.h"
#include "core/settings_codec.h"
#include "core/settings_worked_example.h"
#include "dialogs/next_answer.h"
#include "main_window/frm_base_fixture.h"
#include "main_window/recovery_record.h"
#include "platform/fonts.h"

namespace {

class FrmBaseLazyPagesTest : public FrmBaseTest {
 protected:
  void TearDown() override {
    NextAnswer<Frm_Del::Answer>::Clear();
    FrmBaseTest::TearDown();
  }
  // The worked example with a bold 20-point page font and these page texts.
  static core::SettingsRecord Record(std::u16string page3, std::u16string page20) {
    core::SettingsRecord r = WorkedExampleRecord();
    r.TextFontName = u"ＭＳ ゴシック";
    r.TextFontSize = 20;
    r.TextFontBold = core::kTrue;
    r.PageText[2] = std::move(page3);
    r.PageText[19] = std::move(page20);
    return r;
  }
};

TEST_F(FrmBaseLazyPagesTest, APageFirstUsedLaterIsLikeTheOthers) {
  WriteFileBytes(SettingsPath(), core::EncodeSettings(Record(u"三\r\nthree", u"twenty")).bytes);
  Frm_Base& w = Start();
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));

  PageBox* page3 = w.Txt(2);
  EXPECT_EQ(page3->parentWidget(), &w);
  EXPECT_EQ(page3->objectName(), QStringLiteral("Txt2"));
  EXPECT_EQ(page3->FileText(), QStringLiteral("三\r\nthree"));
  EXPECT_EQ(page3->font(), w.Txt(0)->font());
  EXPECT_EQ(page3->font().family(), platform::DrawnFamily(QStringLiteral("ＭＳ ゴシック")));
  EXPECT_TRUE(page3->font().bold());
  EXPECT_EQ(page3->geometry(), w.Txt(0)->geometry());
  EXPECT_FALSE(page3->isVisibleTo(&w));
  EXPECT_FALSE(page3->isEnabled());
  EXPECT_EQ(w.Txt(2), page3);  // made once

  // Shown, it takes the command keys like page 1: F2 steps back from page 3.
  w.ShowPage(2);
  EXPECT_TRUE(page3->isVisibleTo(&w));
  QTest::keyClick(page3, Qt::Key_F2);
  EXPECT_EQ(Mdl1::State().CurrentPage, 1);
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Pollen-Note (Page.2/20)"));

  // A page made after the window was resized takes the new place too.
  w.resize(w.width() + 40, w.height() + 30);
  EXPECT_EQ(w.Txt(12)->geometry(), w.Txt(0)->geometry());
}

TEST_F(FrmBaseLazyPagesTest, APageAskedForBeforeStartUpGetsItsTextAndFont) {
  WriteFileBytes(SettingsPath(), core::EncodeSettings(Record(u"early", u"")).bytes);
  window_ = std::make_unique<Frm_Base>();
  PageBox* early = window_->Txt(2);
  ASSERT_TRUE(window_->Form_Load());
  EXPECT_EQ(window_->Txt(2), early);
  EXPECT_EQ(early->FileText(), QStringLiteral("early"));
  EXPECT_EQ(early->font(), window_->Txt(0)->font());
  EXPECT_EQ(early->font().pointSize(), 20);
}

TEST_F(FrmBaseLazyPagesTest, PagesNeverUsedAreSavedAsAnOpenedPageWouldBe) {
  // Page 3 holds bytes that do not come back as they are (a lone line feed,
  // the second code of a duplicate character, a bad byte); page 20 holds
  // canonical text.
  std::string file = core::EncodeSettings(Record(u"#", u"最後\r\nlast")).bytes;
  const std::string page3 = "a\nb\x87\x90\x83\x20";
  const std::string placeholder("\x01\x00#", 3);
  ASSERT_EQ(file.find(placeholder), file.rfind(placeholder));
  file.replace(file.find(placeholder), placeholder.size(),
               std::string{static_cast<char>(page3.size()), '\0'} + page3);
  // Opened or not, page 3 is saved as its box holds it: line breaks as CR
  // LF, a bad byte as the "?" the box shows for it.
  core::SettingsRecord expected = core::DecodeSettings(file);
  expected.PageText[2] = u"a\r\nb≒? ";
  const std::string today = core::EncodeSettings(expected).bytes;
  ASSERT_NE(today, file);

  // The exit comes at once, or once the kept texts were checked ahead of it
  // (page 3 then opened after its check).
  for (const bool checkedAhead : {false, true}) {
    for (const bool openPage3 : {false, true}) {
      WriteFileBytes(SettingsPath(), file);
      Mdl1::Reset();
      Frm_Base& w = Start();
      w.show();
      if (checkedAhead) {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        ASSERT_TRUE(QTest::qWaitFor([&w] { return !w.CheckingKeptTexts(); }));
      }
      if (openPage3) {
        EXPECT_EQ(w.Txt(2)->FileText(), QStringLiteral("a\r\nb≒? "));
      }
      NextAnswer<Frm_Del::Answer>::Preset(Frm_Del::Answer::Ok);
      w.close();
      ASSERT_TRUE(w.Ending());
      EXPECT_EQ(ReadFileBytes(SettingsPath()), today)
          << (openPage3 ? "opened" : "never opened") << (checkedAhead ? ", checked ahead" : "");
    }
  }
}

// A page takes its saved text as its box is first shown, or sooner when
// anything reaches the page: however it is reached first, it holds the whole
// text, at the start, with nothing to undo and nothing reported as changed.
class FrmBaseFillAtShowTest : public FrmBaseLazyPagesTest {
 protected:
  // Enough lines to fill the box several times over, CR LF breaks.
  static std::u16string PageOne() {
    std::u16string text;
    for (int i = 0; i < 300; ++i) text += u"行 " + std::u16string(1, u'0' + i % 10) + u" abc\r\n";
    return text + u"最後";
  }
  Frm_Base& StartWithPageOne() {
    core::SettingsRecord r = Record(u"三\r\nthree", u"");
    r.PageText[0] = PageOne();
    WriteFileBytes(SettingsPath(), core::EncodeSettings(r).bytes);
    return Start();
  }
  // The box as Qt holds it, not through Frm_Base::Txt (which fills it).
  PageBox* Box(Frm_Base& w) { return w.findChild<PageBox*>(QStringLiteral("Txt0")); }
  static void ExpectFilledAsSaved(PageBox* box) {
    EXPECT_EQ(box->FileText(), commands::FromU16(PageOne()));
    EXPECT_EQ(box->textCursor().position(), 0);
    EXPECT_FALSE(box->textCursor().hasSelection());
    EXPECT_FALSE(box->document()->isUndoAvailable());
    EXPECT_FALSE(box->document()->isModified());
    EXPECT_EQ(box->verticalScrollBar()->value(), 0);
  }
};

TEST_F(FrmBaseFillAtShowTest, ShownItHoldsItsTextBeforeItsFirstPaint) {
  Frm_Base& w = StartWithPageOne();
  w.show();
  PageBox* box = Box(w);
  ExpectFilledAsSaved(box);
  // The scroll bar counts every line at once.
  EXPECT_EQ(box->verticalScrollBar()->maximum() + box->verticalScrollBar()->pageStep(), 301);
  EXPECT_FALSE(w.Recovery().Pending());
}

TEST_F(FrmBaseFillAtShowTest, ReachedBeforeItsShowingItHoldsItsText) {
  Frm_Base& w = StartWithPageOne();
  ExpectFilledAsSaved(w.Txt(0));
  EXPECT_FALSE(w.Recovery().Pending());
}

TEST_F(FrmBaseFillAtShowTest, AKeyTypedBeforeItsShowingGoesBeforeTheText) {
  Frm_Base& w = StartWithPageOne();
  PageBox* box = Box(w);
  QTest::keyClick(box, Qt::Key_X);
  EXPECT_EQ(box->FileText(), QStringLiteral("x") + commands::FromU16(PageOne()));
  EXPECT_TRUE(w.Recovery().Pending());
  box->undo();
  EXPECT_EQ(box->FileText(), commands::FromU16(PageOne()));
  EXPECT_FALSE(box->document()->isUndoAvailable());
}

TEST_F(FrmBaseFillAtShowTest, APageFirstShownByAPageStepHoldsItsText) {
  Frm_Base& w = StartWithPageOne();
  w.show();
  w.PageForwardOne();
  w.PageForwardOne();
  PageBox* page3 = w.findChild<PageBox*>(QStringLiteral("Txt2"));
  ASSERT_NE(page3, nullptr);
  EXPECT_TRUE(page3->isVisible());
  EXPECT_EQ(page3->FileText(), QStringLiteral("三\r\nthree"));
  EXPECT_EQ(page3->textCursor().position(), 0);
  EXPECT_FALSE(page3->document()->isUndoAvailable());
  EXPECT_FALSE(w.Recovery().Pending());
}

TEST_F(FrmBaseFillAtShowTest, SavedBeforeOrAfterItsShowingItKeepsItsText) {
  // At once after the start, or once shown and the event loop has turned
  // (the recovery record's encoder made, which takes over the start's texts).
  for (const bool shown : {false, true}) {
    Mdl1::Reset();
    Frm_Base& w = StartWithPageOne();
    if (shown) {
      w.show();
      ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
      QCoreApplication::processEvents();
    }
    NextAnswer<Frm_Del::Answer>::Preset(Frm_Del::Answer::Ok);
    w.close();
    ASSERT_TRUE(w.Ending());
    const core::SettingsRecord saved = core::DecodeSettings(ReadFileBytes(SettingsPath()));
    EXPECT_EQ(saved.PageText[0], PageOne()) << (shown ? "shown" : "not shown");
    EXPECT_EQ(saved.PageText[2], u"三\r\nthree");
  }
}

}  // namespace
