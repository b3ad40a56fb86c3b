#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#if defined(_WIN32)
#include <winerror.h>
#endif

#include "confirm/frm_del.h"
#include "core/mdl1.h"
#include "core/settings_codec.h"
#include "core/settings_worked_example.h"
#include "dialogs/next_answer.h"
#include "dialogs/show_message.h"
#include "main_window/frm_base_fixture.h"
#include "main_window/page_box.h"
#include "main_window/recovery_record.h"
#include "platform/atomic_file.h"

namespace {

using Answer = Frm_Del::Answer;

class FrmBaseExitTest : public FrmBaseTest {
 protected:
  void TearDown() override {
    NextAnswer<Answer>::Clear();
    FrmBaseTest::TearDown();
  }
  // Closes the main window as the close box would, with `answer` pressed in
  // the save question.
  void CloseWith(Frm_Base& w, Answer answer) {
    NextAnswer<Answer>::Preset(answer);
    w.close();
  }
};

TEST_F(FrmBaseExitTest, OkWritesTheRecordAndEnds) {
  WriteFileBytes(SettingsPath(), WorkedExampleBytes());
  Frm_Base& w = Start();
  w.show();
  // Nothing changed: the save writes back exactly the file it started from.
  CloseWith(w, Answer::Ok);
  EXPECT_TRUE(w.Ending());
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(ReadFileBytes(SettingsPath()), WorkedExampleBytes());
}

TEST_F(FrmBaseExitTest, EveryPageSurvivesAStartAndASave) {
  // Hidden pages are filled on first use: a save before any of them was
  // opened, and one after they all were, both keep every text, with one rule
  // for line breaks: a lone CR or LF is a line break, written back as CR LF.
  core::SettingsRecord r = WorkedExampleRecord();
  for (std::size_t i = 1; i < r.PageText.size(); i += 3)
    r.PageText[i] = u"page " + std::u16string(1, static_cast<char16_t>(u'A' + i)) + u"\r\nメモ";
  core::SettingsRecord saved = r;
  const std::pair<std::u16string, std::u16string> breaks[] = {{u"a\nb", u"a\r\nb"},
                                                              {u"a\rb", u"a\r\nb"},
                                                              {u"a\r\r\nb", u"a\r\n\r\nb"},
                                                              {u"\n\r", u"\r\n\r\n"},
                                                              {u"a\r\n", u"a\r\n"}};
  for (std::size_t k = 0; k < std::size(breaks); ++k) {
    r.PageText[2 + 3 * k] = breaks[k].first;
    saved.PageText[2 + 3 * k] = breaks[k].second;
  }
  const std::string original = core::EncodeSettings(r).bytes;
  const std::string expected = core::EncodeSettings(saved).bytes;
  for (const bool openEveryPage : {false, true}) {
    WriteFileBytes(SettingsPath(), original);
    Mdl1::Reset();
    Frm_Base& w = Start();
    w.ShowAsStarted();
    if (openEveryPage) {
      for (int i = 0; i < 20; ++i) w.PageForwardOne();
      EXPECT_EQ(w.Txt(19)->FileText(), QString::fromStdU16String(r.PageText[19]));
    }
    CloseWith(w, Answer::Ok);
    EXPECT_EQ(ReadFileBytes(SettingsPath()), expected) << "pages opened: " << openEveryPage;
  }
}

TEST_F(FrmBaseExitTest, OkTakesPagesGeometryAndScreenIntoTheFile) {
  Frm_Base& w = Start();
  w.show();
  w.Txt(0)->SetFileText(QStringLiteral("メモ\r\nabc"));
  w.Txt(19)->setPlainText(QStringLiteral("last"));
  w.SetOuterTwips({1200, 900, 7200, 4800});
  CloseWith(w, Answer::Ok);
  const core::SettingsRecord saved = core::DecodeSettings(ReadFileBytes(SettingsPath()));
  EXPECT_EQ(saved.PageText[0], u"メモ\r\nabc");
  EXPECT_EQ(saved.PageText[19], u"last");
  EXPECT_EQ(saved.BaseLeft, 1200);
  EXPECT_EQ(saved.BaseWidth, 7200);
  EXPECT_EQ(saved.ScreenWidth, 12000);
  EXPECT_EQ(saved.ScreenHeight, 9000);
  EXPECT_EQ(saved.TextFontName, u"Terminal");
  EXPECT_EQ(saved.LabelFontSize, 9);
}

// The save question works out the file's bytes while it is up; OK uses them
// only when nothing they came from has changed since. Each case changes
// something between the question's first paint and OK (or nothing): the file
// is the one a save without that head start writes.
struct ChangeWhileAsked {
  const char* name;
  std::function<void(Frm_Base&)> change;
};

TEST_F(FrmBaseExitTest, BytesWorkedOutWhileTheQuestionIsUpAreTheSavesBytes) {
  const ChangeWhileAsked cases[] = {
      {"nothing", [](Frm_Base&) {}},
      {"page 1 typed into", [](Frm_Base& w) { w.Txt(0)->insertPlainText(QStringLiteral("x")); }},
      {"page 7 used", [](Frm_Base& w) { w.Txt(6)->setPlainText(QStringLiteral("seven")); }},
      {"window moved", [](Frm_Base& w) { w.SetOuterTwips({1500, 1200, 7200, 4800}); }},
      {"record changed",
       [](Frm_Base&) {
         Mdl1::State().Settings.LabelFontSize = 12;
         Mdl1::RecordChanged();
       }},
  };
  for (const ChangeWhileAsked& c : cases) {
    std::string saved[2];
    for (const bool ahead : {false, true}) {
      WriteFileBytes(SettingsPath(), WorkedExampleBytes());
      Mdl1::Reset();
      Frm_Base& w = Start();
      w.show();
      w.Txt(0)->setPlainText(QStringLiteral("before the question"));
      if (!ahead) {
        c.change(w);
        CloseWith(w, Answer::Ok);
      } else {
        bool prepared = false;
        QTimer::singleShot(0, &w, [&] {
          prepared = QTest::qWaitFor([&] { return w.ExitSavePrepared(); }, 10000);
          c.change(w);
          for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* ok = top->findChild<QPushButton*>(QStringLiteral("DelCom1")); ok && top->isVisible())
              ok->click();
        });
        w.close();
        EXPECT_TRUE(prepared) << c.name;
      }
      EXPECT_TRUE(w.Ending()) << c.name;
      saved[ahead ? 1 : 0] = ReadFileBytes(SettingsPath());
    }
    EXPECT_EQ(saved[1], saved[0]) << c.name;
  }
}

TEST_F(FrmBaseExitTest, CancelEndsAndLeavesTheFileAsItWas) {
  WriteFileBytes(SettingsPath(), WorkedExampleBytes());
  Frm_Base& w = Start();
  w.show();
  w.Txt(0)->setPlainText(QStringLiteral("changed"));
  w.MnuStartMA_Click();
  CloseWith(w, Answer::Cancel);
  EXPECT_TRUE(w.Ending());
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(ReadFileBytes(SettingsPath()), WorkedExampleBytes());
}

TEST_F(FrmBaseExitTest, DialogCloseBoxClosesWithoutSaving) {
  WriteFileBytes(SettingsPath(), WorkedExampleBytes());
  Frm_Base& w = Start();
  w.show();
  w.Txt(0)->setPlainText(QStringLiteral("changed"));
  CloseWith(w, Answer::CloseBox);
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(ReadFileBytes(SettingsPath()), WorkedExampleBytes());
}

TEST_F(FrmBaseExitTest, EndItemAsksLikeTheCloseBox) {
  Frm_Base& w = Start();
  w.show();
  NextAnswer<Answer>::Preset(Answer::Ok);
  w.Menus().MnuEnd->trigger();
  EXPECT_TRUE(w.Ending());
  // The shortest record (136 bytes) plus the font name "Terminal".
  EXPECT_EQ(std::filesystem::file_size(SettingsPath()), 144u);
}

// Every normal end makes its end call once, when nothing of the run is left to
// keep: the settings file holds what it ends with and the recovery record is
// gone. The call may end the process at once, so nothing may be written after.
struct EndCase {
  const char* name;
  Answer answer;
  bool saved;
};

class FrmBaseNormalEndTest : public FrmBaseExitTest, public testing::WithParamInterface<EndCase> {};

TEST_P(FrmBaseNormalEndTest, EndCallComesOnceWithNothingLeftToKeep) {
  const EndCase& c = GetParam();
  WriteFileBytes(SettingsPath(), WorkedExampleBytes());
  Frm_Base& w = Start();
  w.show();
  w.Txt(0)->setPlainText(QStringLiteral("changed at the end"));
  const std::string record = dir_.file("PN014.rec");
  w.Recovery().Flush();
  ASSERT_TRUE(std::filesystem::exists(record));
  std::vector<std::string> fileAtEnd;
  bool recordAtEnd = true;
  w.OnNormalEnd([&] {
    fileAtEnd.push_back(ReadFileBytes(SettingsPath()));
    recordAtEnd = std::filesystem::exists(record);
  });
  CloseWith(w, c.answer);
  ASSERT_EQ(fileAtEnd.size(), 1u);
  EXPECT_FALSE(recordAtEnd);
  EXPECT_EQ(fileAtEnd.front().find("changed at the end") != std::string::npos, c.saved);
  if (!c.saved) {
    EXPECT_EQ(fileAtEnd.front(), WorkedExampleBytes());
  }
  EXPECT_EQ(ReadFileBytes(SettingsPath()), fileAtEnd.front());
}

INSTANTIATE_TEST_SUITE_P(Answers, FrmBaseNormalEndTest,
                         testing::Values(EndCase{"Ok", Answer::Ok, true},
                                         EndCase{"Cancel", Answer::Cancel, false},
                                         EndCase{"CloseBox", Answer::CloseBox, false}),
                         [](const testing::TestParamInfo<EndCase>& info) {
                           return info.param.name;
                         });

// A save that cannot be completed tells the user which file and why, and the
// program stays open with every page as it was.
struct FailureCase {
  const char* name;
  void (*breakFolder)(const TempDir& dir);
  int page;             // page index holding the typed text
  int textLength;       // characters typed
  const char* mention;  // what the message must name
};

// The system's words for a settings file that a folder has taken the place
// of: Windows refuses the write as such.
const char* FolderInTheWayWords() {
#if defined(_WIN32)
  static const std::string words = platform::WindowsErrorWords(ERROR_ACCESS_DENIED);
  return words.c_str();
#else
  return "Is a directory";
#endif
}

class FrmBaseSaveFailureTest : public FrmBaseExitTest,
                               public testing::WithParamInterface<FailureCase> {};

TEST_P(FrmBaseSaveFailureTest, KeepsTheProgramOpen) {
  const FailureCase& c = GetParam();
  WriteFileBytes(SettingsPath(), WorkedExampleBytes());
  Frm_Base& w = Start();
  w.show();
  const QString typed(c.textLength, QLatin1Char('x'));
  w.Txt(c.page)->setPlainText(typed);
  c.breakFolder(dir_);
  const bool folderInTheWay = std::filesystem::is_directory(SettingsPath());
  const std::string before = folderInTheWay ? std::string() : ReadFileBytes(SettingsPath());

  MessageRecorder messages;
  int endCalls = 0;
  w.OnNormalEnd([&endCalls] { ++endCalls; });
  CloseWith(w, Answer::Ok);

  EXPECT_EQ(endCalls, 0);
  EXPECT_FALSE(w.Ending());
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(w.Txt(c.page)->toPlainText(), typed);
  ASSERT_EQ(messages.Texts().size(), 1);
  EXPECT_TRUE(messages.Texts().front().contains(QString::fromUtf8(c.mention)))
      << messages.Texts().front().toStdString();
  if (folderInTheWay)
    EXPECT_TRUE(std::filesystem::is_empty(SettingsPath()));
  else
    EXPECT_EQ(ReadFileBytes(SettingsPath()), before);
}

INSTANTIATE_TEST_SUITE_P(
    Failures, FrmBaseSaveFailureTest,
    testing::Values(FailureCase{"PathTakenByAFolder",
                                [](const TempDir& dir) {
                                  std::filesystem::remove(dir.file("PN014.sav"));
                                  std::filesystem::create_directory(dir.file("PN014.sav"));
                                },
                                0, 5, FolderInTheWayWords()},
                    FailureCase{"FolderGone",
                                [](const TempDir& dir) { std::filesystem::remove_all(dir.path()); },
                                3, 5, "PN014.sav"},
                    FailureCase{"PageTooLong", [](const TempDir&) {}, 11, 65536, "ページ 12"}),
    [](const testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

TEST_F(FrmBaseExitTest, StartModeReachesTheNextStartOnlyThroughTheSave) {
  {
    Frm_Base& w = Start();
    w.show();
    w.MnuStartMI_Click();
    CloseWith(w, Answer::Ok);
  }
  Mdl1::Reset();
  {
    Frm_Base& w = Start();
    EXPECT_TRUE(w.Menus().MnuStartMI->isChecked());
    EXPECT_FALSE(w.Menus().MnuStartST->isChecked());
    w.ShowAsStarted();
    EXPECT_TRUE(w.isMinimized());
    w.showNormal();
    w.MnuStartMA_Click();
    CloseWith(w, Answer::Cancel);
  }
  Mdl1::Reset();
  Frm_Base& w = Start();
  EXPECT_TRUE(w.Menus().MnuStartMI->isChecked());
  EXPECT_FALSE(w.Menus().MnuStartMA->isChecked());
}

}  // namespace
