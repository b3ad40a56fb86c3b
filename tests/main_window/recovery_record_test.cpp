#include "main_window/recovery_record.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QElapsedTimer>
#include <QTest>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "confirm/frm_del.h"
#include "core/recovery_file.h"
#include "core/settings_codec.h"
#include "core/settings_worked_example.h"
#include "customise/frm_stmcus.h"
#include "customise/frm_stycus.h"
#include "dialogs/next_answer.h"
#include "dialogs/show_message.h"
#include "main_window/frm_base_fixture.h"
#include "platform/atomic_file.h"
#include "platform/clock.h"
#include "support/watchdog.h"
#if !defined(_WIN32)
#include "support/virtual_display.h"  // its waits serve the hung-write cases
#endif

namespace {

namespace fs = std::filesystem;
using Answer = Frm_Del::Answer;

// The settings file: the worked example with texts on hidden pages, styles
// and stamps.
core::SettingsRecord Saved() {
  core::SettingsRecord r = WorkedExampleRecord();
  r.PageText[2] = u"saved page 3\r\nline 2";
  r.PageText[19] = u"saved page 20";
  r.StyleCaption[0] = u"Greeting";
  r.StyleText[0] = u"Dear all,";
  r.StampText[0] = u"done";
  return r;
}

// A record from a run that was killed: other texts and other settings.
core::SettingsRecord Killed() {
  core::SettingsRecord r = Saved();
  r.PageText[0] = u"recovered";
  r.PageText[5] = u"page 6 recovered";
  r.PageText[19] = u"";
  r.StyleCaption[1] = u"New style";
  r.StyleText[1] = u"new\r\nstyle";
  r.StampText[0] = u"redone";
  r.BaseLeft = 3000;
  r.LabelFontSize = 12;
  r.StartMode = 2;
  return r;
}

class RecoveryTest : public FrmBaseTest {
 protected:
  void SetUp() override {
    FrmBaseTest::SetUp();
    NextAnswer<Answer>::Clear();
  }
  void TearDown() override {
    NextAnswer<Answer>::Clear();
    FrmBaseTest::TearDown();
  }

  std::string RecordPath() const { return dir_.file(core::kRecoveryFileName); }
  core::SettingsRecord Recorded() const {
    const auto contents = core::DecodeRecoveryFile(ReadFileBytes(RecordPath()));
    EXPECT_TRUE(contents) << "no whole record";
    return contents ? contents->record : core::SettingsRecord{};
  }
  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir_.path())) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  void WriteSaved() { WriteFileBytes(SettingsPath(), core::EncodeSettings(Saved()).bytes); }

  Frm_Base& StartShown() {
    Frm_Base& w = Start();
    w.show();
    return w;
  }
};

// --- Written after a change, and only then ---

TEST_F(RecoveryTest, WrittenAfterAChangeWithPagesNeverOpenedFromTheirSavedText) {
  WriteSaved();
  const std::string saved = ReadFileBytes(SettingsPath());
  Frm_Base& w = StartShown();
  w.Recovery().Flush();
  EXPECT_FALSE(w.Recovery().Pending());
  EXPECT_FALSE(fs::exists(RecordPath())) << "written with nothing changed";

  QTest::keyClicks(w.Txt(0), QStringLiteral("typed "));
  // The keystroke only asks for a write; the write comes a moment later.
  EXPECT_TRUE(w.Recovery().Pending());
  EXPECT_FALSE(fs::exists(RecordPath()));

  w.Recovery().Flush();
  core::SettingsRecord expected = Saved();
  expected.PageText[0] = u"typed メモ\r\nabc";
  EXPECT_EQ(Recorded(), expected);
  EXPECT_EQ(ReadFileBytes(SettingsPath()), saved);
  EXPECT_EQ(Entries(),
            (std::vector<std::string>{core::kRecoveryFileName, core::kSettingsFileName}));
}

// Steady typing is written while it goes on, not after a pause: a key every
// 50 ms for 3 s; the record, read as the last key goes in, holds every key
// typed more than a second before.
TEST_F(RecoveryTest, SteadyTypingReachesTheRecordWithinASecond) {
  Frm_Base& w = StartShown();
  QElapsedTimer clock;
  clock.start();
  std::vector<qint64> typedAt;
  bool recordWhileTyping = false;
  while (clock.elapsed() < 3000) {
    QTest::keyClicks(w.Txt(0), QStringLiteral("a"));
    typedAt.push_back(clock.elapsed());
    if (clock.elapsed() > 1500 && fs::exists(RecordPath())) recordWhileTyping = true;
    QTest::qWait(50);
  }
  const qint64 end = clock.elapsed();
  ASSERT_TRUE(recordWhileTyping) << "nothing written while the typing went on";
  const std::u16string page = Recorded().PageText[0];
  ASSERT_EQ(page, std::u16string(page.size(), u'a'));
  const std::size_t kept = page.size();
  const auto older = static_cast<std::size_t>(
      std::count_if(typedAt.begin(), typedAt.end(), [end](qint64 t) { return t < end - 1000; }));
  EXPECT_GE(kept, older) << "of " << typedAt.size() << " keys";
  EXPECT_LE(kept, typedAt.size());
}

// The next write after one under way waits for the rest of the delay of the
// first change made meanwhile (later changes do not move it), a moment at
// least; on a clock the test holds.
struct DelayCase {
  const char* name;
  std::vector<int> changesAtMs;  // while the write runs
  int writeEndsAtMs;
  int expectedDelayMs;
};

class RecoveryDelayTest : public RecoveryTest, public testing::WithParamInterface<DelayCase> {
 protected:
  void TearDown() override {
    platform::SetSteadyClockForTest(std::nullopt);
    RecoveryTest::TearDown();
  }
};

TEST_P(RecoveryDelayTest, CountsFromTheFirstChangeNotWritten) {
  const DelayCase& c = GetParam();
  const auto start = std::chrono::steady_clock::now();
  auto at = [&](int ms) { platform::SetSteadyClockForTest(start + std::chrono::milliseconds(ms)); };
  at(0);
  Frm_Base& w = StartShown();
  w.Recovery().Changed();
  EXPECT_EQ(w.Recovery().NextWriteDelayMs(), RecoveryRecord::kDelayMs);
  w.Recovery().WriteNow();  // the write is under way until it is waited for
  for (int ms : c.changesAtMs) {
    at(ms);
    w.Recovery().Changed();
  }
  at(c.writeEndsAtMs);
  ASSERT_TRUE(w.Recovery().WaitForWrite());
  EXPECT_EQ(w.Recovery().NextWriteDelayMs(), c.expectedDelayMs);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, RecoveryDelayTest,
    testing::Values(DelayCase{"OneChange", {100}, 250, 350},
                    DelayCase{"LaterChangesDoNotMoveIt", {100, 150, 240}, 250, 350},
                    DelayCase{"DelayOverAtTheEnd", {100}, 1000, RecoveryRecord::kAfterWriteMs},
                    DelayCase{"NoChange", {}, 250, -1}),
    [](const testing::TestParamInfo<DelayCase>& info) { return info.param.name; });

// Commands that change a page or the record, on pages shown and never shown.
struct CommandCase {
  const char* name;
  void (*command)(Frm_Base& w);
  void (*expect)(core::SettingsRecord& r);  // turns the saved record into the written one
};

class RecoveryCommandTest : public RecoveryTest, public testing::WithParamInterface<CommandCase> {};

TEST_P(RecoveryCommandTest, ReachesTheRecord) {
  WriteSaved();
  Frm_Base& w = StartShown();
  GetParam().command(w);
  EXPECT_TRUE(w.Recovery().Pending());
  w.Recovery().Flush();
  core::SettingsRecord expected = Saved();
  GetParam().expect(expected);
  EXPECT_EQ(Recorded(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, RecoveryCommandTest,
    testing::Values(CommandCase{"StyleOnAPageNeverShown",
                                [](Frm_Base& w) {
                                  w.ShowPage(19);
                                  w.Menus().MnuTxtStyleItem[0]->trigger();
                                },
                                [](core::SettingsRecord& r) {
                                  r.PageText[19] = u"Dear all,saved page 20";
                                }},
                    CommandCase{"DeleteAllPages",
                                [](Frm_Base& w) {
                                  NextAnswer<Answer>::Preset(Answer::Ok);
                                  w.MnuDelAll_Click();
                                },
                                [](core::SettingsRecord& r) { r.PageText = {}; }},
                    CommandCase{"StartMode", [](Frm_Base& w) { w.MnuStartMA_Click(); },
                                [](core::SettingsRecord& r) { r.StartMode = 2; }},
                    CommandCase{"StampDialogOk",
                                [](Frm_Base& w) {
                                  NextAnswer<Frm_StmCus::Answer>::Preset(Frm_StmCus::Answer::Ok);
                                  w.MnuTxtStampCus_Click();
                                },
                                [](core::SettingsRecord&) {}},
                    CommandCase{"StyleDialogOk",
                                [](Frm_Base& w) {
                                  NextAnswer<Frm_StyCus::Answer>::Preset(Frm_StyCus::Answer::Ok);
                                  w.MnuTxtStyleCus_Click();
                                },
                                [](core::SettingsRecord&) {}}),
    [](const testing::TestParamInfo<CommandCase>& info) { return info.param.name; });

// --- Every normal end leaves the folder as it was ---

class RecoveryNormalEndTest : public RecoveryTest, public testing::WithParamInterface<Answer> {};

TEST_P(RecoveryNormalEndTest, LeavesOnlyTheSettingsFile) {
  Frm_Base& w = StartShown();
  QTest::keyClicks(w.Txt(0), QStringLiteral("typed"));
  w.Recovery().Flush();
  ASSERT_TRUE(fs::exists(RecordPath()));
  QTest::keyClicks(w.Txt(0), QStringLiteral(" more"));  // a write still waiting
  NextAnswer<Answer>::Preset(GetParam());
  w.close();
  EXPECT_TRUE(w.Ending());
  EXPECT_EQ(Entries(), std::vector<std::string>{core::kSettingsFileName});
  // The change still waiting is not written after the end either.
  w.Recovery().Flush();
  EXPECT_EQ(Entries(), std::vector<std::string>{core::kSettingsFileName});
}

INSTANTIATE_TEST_SUITE_P(Answers, RecoveryNormalEndTest,
                         testing::Values(Answer::Ok, Answer::Cancel, Answer::CloseBox));

TEST_F(RecoveryTest, FailedExitSaveKeepsTheRecord) {
  Frm_Base& w = StartShown();
  MessageRecorder messages;
  // A page too long for the settings file: the save refuses it.
  w.Txt(4)->setPlainText(QStringLiteral("short"));
  w.Recovery().Flush();
  w.Txt(4)->setPlainText(QString(core::kMaxTextBytes + 1, QLatin1Char('x')));
  NextAnswer<Answer>::Preset(Answer::Ok);
  w.close();
  EXPECT_FALSE(w.Ending());
  w.Recovery().Flush();
  // The page kept in the record is its last content that fitted; the user is
  // told once, by the exit save and by the record.
  EXPECT_EQ(Recorded().PageText[4], u"short");
  ASSERT_EQ(messages.Texts().size(), 2);
  EXPECT_TRUE(messages.Texts()[1].contains(QStringLiteral("ページ 5 のテキストが長すぎる")))
      << messages.Texts()[1].toStdString();
  w.Txt(4)->insertPlainText(QStringLiteral("y"));
  w.Recovery().Flush();
  EXPECT_EQ(messages.Texts().size(), 2);
}

TEST_F(RecoveryTest, RecordThatCannotBeWrittenIsReportedOnceAndTheProgramGoesOn) {
  fs::create_directory(RecordPath());  // the record's place is taken
  Frm_Base& w = StartShown();
  MessageRecorder messages;
  for (const QString& typed : {QStringLiteral("one"), QStringLiteral("two")}) {
    QTest::keyClicks(w.Txt(0), typed);
    w.Recovery().Flush();
  }
  ASSERT_EQ(messages.Texts().size(), 1);
  EXPECT_TRUE(messages.Texts()[0].contains(QStringLiteral("PN014.rec")))
      << messages.Texts()[0].toStdString();
  EXPECT_EQ(w.Txt(0)->toPlainText(), QStringLiteral("onetwo"));
  NextAnswer<Answer>::Preset(Answer::Ok);
  w.close();
  EXPECT_TRUE(w.Ending());
  EXPECT_EQ(core::LoadSettings(SettingsPath()).PageText[0], u"onetwo");
  EXPECT_TRUE(fs::is_directory(RecordPath()));
}

#if !defined(_WIN32)
// --- A record write that never ends (a file system that stopped answering) ---

// Holds every flush of the record's temporary file until released; other
// files flush as usual.
std::mutex gHeldMutex;
std::condition_variable gHeldRelease;
bool gReleased = false;
std::atomic<int> gHeld{0};

int HeldSync(int fd) {
  char name[4096] = {};
  const std::string link = "/proc/self/fd/" + std::to_string(fd);
  const ssize_t n = ::readlink(link.c_str(), name, sizeof name - 1);
  if (n > 0 && std::string(name).find(".rec.tmp") != std::string::npos) {
    ++gHeld;
    std::unique_lock<std::mutex> lock(gHeldMutex);
    gHeldRelease.wait(lock, [] { return gReleased; });
    --gHeld;
  }
  return ::fsync(fd);
}

class RecoveryHungWriteTest : public RecoveryTest {
 protected:
  void SetUp() override {
    RecoveryTest::SetUp();
    gReleased = false;
    platform::SetSyncFunctionForTest(&HeldSync);
  }
  void TearDown() override {
    Release();
    // The given-up write ends once released, and takes its temporary file.
    EXPECT_TRUE(testsupport::WaitFor([] { return gHeld == 0; }));
    EXPECT_TRUE(testsupport::WaitFor(
        [this] { return !fs::exists(platform::TemporaryPathFor(RecordPath())); }));
    platform::SetSyncFunctionForTest(nullptr);
    RecoveryTest::TearDown();
  }
  void Release() {
    {
      std::lock_guard<std::mutex> lock(gHeldMutex);
      gReleased = true;
    }
    gHeldRelease.notify_all();
  }
};

// The wait gives up at its deadline and tells the failure as any failed
// write; released later, the write never moves into place.
TEST_F(RecoveryHungWriteTest, GivenUpWriteIsToldAndNeverLands) {
  Frm_Base& w = StartShown();
  MessageRecorder messages;
  QTest::keyClicks(w.Txt(0), QStringLiteral("typed"));
  {
    testsupport::Watchdog watchdog(2 * testsupport::kFileLimit, "the wait for a hung record write");
    w.Recovery().Flush();
  }
  ASSERT_EQ(gHeld, 1);
  ASSERT_EQ(messages.Texts().size(), 1);
  EXPECT_TRUE(messages.Texts()[0].contains(QStringLiteral("PN014.rec")))
      << messages.Texts()[0].toStdString();
  Release();
  ASSERT_TRUE(testsupport::WaitFor([] { return gHeld == 0; }));
  ASSERT_TRUE(testsupport::WaitFor(
      [this] { return !fs::exists(platform::TemporaryPathFor(RecordPath())); }));
  EXPECT_FALSE(fs::exists(RecordPath())) << "a write given up landed";
}

// The exit asks and saves all the same; the record stays gone.
TEST_F(RecoveryHungWriteTest, ExitAsksAndSavesWhileTheWriteHangs) {
  Frm_Base& w = StartShown();
  QTest::keyClicks(w.Txt(0), QStringLiteral("typed"));
  w.Recovery().WriteNow();
  NextAnswer<Answer>::Preset(Answer::Ok);
  {
    testsupport::Watchdog watchdog(2 * testsupport::kFileLimit, "the exit during a hung record write");
    w.close();
  }
  EXPECT_TRUE(w.Ending());
  EXPECT_EQ(core::LoadSettings(SettingsPath()).PageText[0], u"typed");
  Release();
  ASSERT_TRUE(testsupport::WaitFor([] { return gHeld == 0; }));
  ASSERT_TRUE(testsupport::WaitFor(
      [this] { return !fs::exists(platform::TemporaryPathFor(RecordPath())); }));
  EXPECT_FALSE(fs::exists(RecordPath()));
}
#endif  // !_WIN32

// --- A record found at the start ---

class RecoveryStartTest : public RecoveryTest {
 protected:
  void WriteRecord(const std::string& bytes, int secondsAfterTheSettingsFile) {
    WriteFileBytes(RecordPath(), bytes);
    fs::last_write_time(RecordPath(), fs::last_write_time(SettingsPath()) +
                                          std::chrono::seconds(secondsAfterTheSettingsFile));
  }
};

// Pages taken back but never opened afterwards, and pages the record left
// as the settings file had them, reach the next confirmed exit as they are.
TEST_F(RecoveryStartTest, TakenBackPagesNeverOpenedReachTheExitSave) {
  WriteSaved();
  WriteRecord(core::EncodeSettings(Killed()).bytes, 5);
  NextAnswer<Answer>::Preset(Answer::Ok);
  Frm_Base& w = StartShown();
  NextAnswer<Answer>::Preset(Answer::Ok);
  w.close();
  ASSERT_TRUE(w.Ending());
  const core::SettingsRecord saved = core::DecodeSettings(ReadFileBytes(SettingsPath()));
  EXPECT_EQ(saved.PageText, Killed().PageText);
  EXPECT_EQ(saved.StyleText, Killed().StyleText);
}

// OK and the question's close box take the texts back; a record exactly as
// old as the settings file is offered too (a save and a later record write
// may fall within one tick of the file system's clock).
struct TakeBackCase {
  const char* name;
  Answer answer;
  int secondsAfterTheSettingsFile;
};

class RecoveryTakeBackTest : public RecoveryStartTest,
                             public testing::WithParamInterface<TakeBackCase> {};

TEST_P(RecoveryTakeBackTest, TakesBackPagesStylesAndStampsOnly) {
  WriteSaved();
  const std::string saved = ReadFileBytes(SettingsPath());
  const std::string record = core::EncodeSettings(Killed()).bytes;
  WriteRecord(record, GetParam().secondsAfterTheSettingsFile);
  NextAnswer<Answer>::Preset(GetParam().answer);
  Frm_Base& w = StartShown();
  EXPECT_FALSE(NextAnswer<Answer>::Take()) << "not asked";
  EXPECT_EQ(Mdl1::State().ConfirmMode, 5);

  EXPECT_EQ(w.Txt(0)->FileText(), QStringLiteral("recovered"));
  EXPECT_EQ(w.Txt(5)->FileText(), QStringLiteral("page 6 recovered"));
  EXPECT_EQ(w.Txt(19)->FileText(), QString());
  EXPECT_EQ(w.Txt(2)->FileText(), QStringLiteral("saved page 3\r\nline 2"));
  EXPECT_EQ(w.Menus().MnuTxtStyleItem[1]->text(), QStringLiteral("New style"));
  EXPECT_EQ(w.Menus().MnuTxtStampItem[0]->text(), QStringLiteral("redone"));
  const core::SettingsRecord& rec = Mdl1::State().Settings;
  EXPECT_EQ(rec.StyleText[1], u"new\r\nstyle");
  // The window's place and the other settings are those of the settings file.
  EXPECT_EQ(rec.LabelFontSize, 9);
  EXPECT_EQ(rec.StartMode, 0);
  EXPECT_EQ(w.OuterTwips().left, 1200);
  // Nothing is saved until the next confirmed exit; the record still holds
  // the texts taken back.
  EXPECT_EQ(ReadFileBytes(SettingsPath()), saved);
  EXPECT_EQ(ReadFileBytes(RecordPath()), record);
}

INSTANTIATE_TEST_SUITE_P(Answers, RecoveryTakeBackTest,
                         testing::Values(TakeBackCase{"Ok", Answer::Ok, 5},
                                         TakeBackCase{"CloseBox", Answer::CloseBox, 5},
                                         TakeBackCase{"OkSameAgeAsTheSettingsFile", Answer::Ok, 0}),
                         [](const testing::TestParamInfo<TakeBackCase>& info) {
                           return info.param.name;
                         });

struct AnswerCase {
  const char* name;
  Answer answer;
  bool recordStays;
};

class RecoveryRefusedTest : public RecoveryStartTest,
                            public testing::WithParamInterface<AnswerCase> {};

TEST_P(RecoveryRefusedTest, StartsWithTheSavedTexts) {
  WriteSaved();
  const std::string record = core::EncodeSettings(Killed()).bytes;
  WriteRecord(record, 5);
  NextAnswer<Answer>::Preset(GetParam().answer);
  Frm_Base& w = StartShown();
  EXPECT_FALSE(NextAnswer<Answer>::Take()) << "not asked";
  EXPECT_EQ(w.Txt(0)->FileText(), QStringLiteral("メモ\r\nabc"));
  EXPECT_EQ(w.Menus().MnuTxtStampItem[0]->text(), QStringLiteral("done"));
  if (GetParam().recordStays)
    EXPECT_EQ(ReadFileBytes(RecordPath()), record);
  else
    EXPECT_FALSE(fs::exists(RecordPath()));
}

// Cancel discards the record.
INSTANTIATE_TEST_SUITE_P(Answers, RecoveryRefusedTest,
                         testing::Values(AnswerCase{"Cancel", Answer::Cancel, false}),
                         [](const testing::TestParamInfo<AnswerCase>& info) {
                           return info.param.name;
                         });

// Records that are not offered: the question is never asked.
struct NotOfferedCase {
  const char* name;
  std::string (*bytes)();
  int secondsAfterTheSettingsFile;
  const char* leftBeside;  // the file left beside PN014.sav, or nullptr
  int messages;
};

class RecoveryNotOfferedTest : public RecoveryStartTest,
                               public testing::WithParamInterface<NotOfferedCase> {};

TEST_P(RecoveryNotOfferedTest, StartsAsUsual) {
  const NotOfferedCase& c = GetParam();
  WriteSaved();
  WriteRecord(c.bytes(), c.secondsAfterTheSettingsFile);
  NextAnswer<Answer>::Preset(Answer::Ok);
  MessageRecorder messages;
  Frm_Base& w = StartShown();
  EXPECT_TRUE(NextAnswer<Answer>::Take()) << "asked";
  EXPECT_EQ(w.Txt(0)->FileText(), QStringLiteral("メモ\r\nabc"));
  std::vector<std::string> expected{core::kSettingsFileName};
  if (c.leftBeside) expected.push_back(c.leftBeside);
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(Entries(), expected);
  EXPECT_EQ(messages.Texts().size(), c.messages);
}

INSTANTIATE_TEST_SUITE_P(
    Records, RecoveryNotOfferedTest,
    testing::Values(
        NotOfferedCase{"OlderThanTheSettingsFile",
                       [] { return core::EncodeSettings(Killed()).bytes; }, -5, nullptr, 0},
        // Only settings the record does not restore differ.
        NotOfferedCase{"SameTexts",
                       [] {
                         core::SettingsRecord r = Saved();
                         r.StartMode = 1;
                         return core::EncodeSettings(r).bytes;
                       },
                       5, nullptr, 0},
        NotOfferedCase{"Damaged", [] { return core::EncodeSettings(Killed()).bytes.substr(0, 90); },
                       5, core::kSetAsideFileName, 1}),
    [](const testing::TestParamInfo<NotOfferedCase>& info) { return info.param.name; });

// --- Records that cannot be read at the start ---

// A start that is not the first of the test: the window before it is gone
// the way a kill takes it, without the normal end.
class RecoveryRestartTest : public RecoveryStartTest {
 protected:
  Frm_Base& StartAgain() {
    window_.reset();
    Mdl1::Reset();
    return StartShown();
  }
  std::string SecondPath() const { return dir_.file(core::kSecondRecoveryFileName); }
};

TEST_F(RecoveryRestartTest, DamagedRecordsInARowAreEachKeptAndToldOnce) {
  WriteSaved();
  const std::string bytes = core::EncodeSettings(Killed()).bytes;
  for (int start = 0; start < 2; ++start) {
    const std::string damaged = bytes.substr(0, 90 + static_cast<std::size_t>(start));
    WriteRecord(damaged, 5);
    MessageRecorder messages;
    StartAgain();
    const std::string setAside = dir_.file(core::SetAsideFileName(start));
    ASSERT_EQ(messages.Texts().size(), 1) << "start " << start;
    EXPECT_TRUE(messages.Texts()[0].contains(QString::fromStdString(setAside)))
        << messages.Texts()[0].toStdString();
    EXPECT_EQ(ReadFileBytes(setAside), damaged);
  }
  EXPECT_EQ(ReadFileBytes(dir_.file(core::SetAsideFileName(0))), bytes.substr(0, 90));
}

// A damaged record that cannot be moved stays as it is; this run's record
// goes under the second name, which is offered after a kill, and which gives
// way to PN014.rec again once that name is free.
TEST_F(RecoveryRestartTest, RecordThatCannotBeMovedIsLeftAloneAndThisRunsRecordIsOffered) {
  WriteSaved();
  // Every set-aside name taken, the oldest by a folder, which does not give way.
  fs::create_directory(dir_.file(core::SetAsideFileName(0)));
  for (int slot = 1; slot < core::kSetAsideKept; ++slot)
    WriteFileBytes(dir_.file(core::SetAsideFileName(slot)), "old");
  const std::string damaged = core::EncodeSettings(Killed()).bytes.substr(0, 90);
  WriteRecord(damaged, 5);

  MessageRecorder messages;
  Frm_Base& first = StartShown();
  ASSERT_EQ(messages.Texts().size(), 1);
  EXPECT_TRUE(messages.Texts()[0].contains(QString::fromStdString(RecordPath())) &&
              messages.Texts()[0].contains(QString::fromStdString(SecondPath())))
      << messages.Texts()[0].toStdString();
  EXPECT_EQ(first.Recovery().OwnRecordPath(), SecondPath());
  QTest::keyClicks(first.Txt(0), QStringLiteral("kept "));
  first.Recovery().Flush();
  EXPECT_EQ(ReadFileBytes(RecordPath()), damaged);
  ASSERT_TRUE(fs::exists(SecondPath()));

  // Killed; the next start offers the second name's record.
  NextAnswer<Answer>::Preset(Answer::Ok);
  Frm_Base& second = StartAgain();
  EXPECT_FALSE(NextAnswer<Answer>::Take()) << "not asked";
  EXPECT_EQ(second.Txt(0)->FileText(), QStringLiteral("kept メモ\r\nabc"));
  EXPECT_EQ(ReadFileBytes(RecordPath()), damaged);

  // Killed again, and PN014.rec cleared meanwhile: offered still, then kept
  // under PN014.rec alone from this run's first write on.
  fs::remove(RecordPath());
  NextAnswer<Answer>::Preset(Answer::Ok);
  Frm_Base& third = StartAgain();
  EXPECT_FALSE(NextAnswer<Answer>::Take()) << "not asked";
  EXPECT_EQ(third.Recovery().OwnRecordPath(), RecordPath());
  QTest::keyClicks(third.Txt(0), QStringLiteral("more "));
  third.Recovery().Flush();
  EXPECT_FALSE(fs::exists(SecondPath()));
  EXPECT_EQ(Recorded().PageText[0], u"more kept メモ\r\nabc");
}

}  // namespace
