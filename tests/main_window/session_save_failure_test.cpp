#include <gtest/gtest.h>

#include <filesystem>

#include "confirm/frm_del.h"
#include "dialogs/next_answer.h"
#include "dialogs/show_message.h"
#include "main_window/frm_base_fixture.h"

namespace {

using Answer = Frm_Del::Answer;

// A save that fails tells the user what becomes of the program: at a normal
// exit it stays open; at the desktop session's end it goes with the session,
// its texts kept for the next start. Either way it has not ended by itself,
// and a Frm_Del question it stood above (here the style dialog's) still asks
// about its own action.
struct EndingCase {
  const char* name;
  bool sessionEnding;
  const char* said;
};

class SessionSaveFailureTest : public FrmBaseTest, public testing::WithParamInterface<EndingCase> {
 protected:
  void TearDown() override {
    NextAnswer<Answer>::Clear();
    FrmBaseTest::TearDown();
  }
};

TEST_P(SessionSaveFailureTest, SaysWhatBecomesOfTheProgram) {
  const EndingCase& c = GetParam();
  Frm_Base& w = Start();
  w.show();
  w.Txt(0)->setPlainText(QStringLiteral("typed"));
  std::filesystem::remove(SettingsPath());
  std::filesystem::create_directory(SettingsPath());
  w.SetSessionEnding(c.sessionEnding);
  Mdl1::State().ConfirmMode = 3;

  MessageRecorder messages;
  NextAnswer<Answer>::Preset(Answer::Ok);
  EXPECT_EQ(w.AskToSave(), Answer::Ok);

  EXPECT_FALSE(w.Ending());
  EXPECT_FALSE(w.AskingToSave());
  EXPECT_EQ(Mdl1::State().ConfirmMode, 3);
  EXPECT_EQ(w.Txt(0)->toPlainText(), QStringLiteral("typed"));
  ASSERT_EQ(messages.Texts().size(), 1);
  EXPECT_TRUE(messages.Texts().front().endsWith(QString::fromUtf8(c.said)))
      << messages.Texts().front().toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Endings, SessionSaveFailureTest,
    testing::Values(
        EndingCase{"OwnExit", false, "プログラムは終了しません。テキストはそのまま残っています。"},
        EndingCase{"SessionEnd", true,
                   "プログラムはセッションとともに終了します。テキストは次の起動時に復元できます。"}),
    [](const testing::TestParamInfo<EndingCase>& info) { return std::string(info.param.name); });

}  // namespace
