#include "main_window/recovery_record.h"

#include <QStringList>
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <utility>

#include "commands/text_convert.h"
#include "confirm/frm_del.h"
#include "core/mdl1.h"
#include "core/settings_file.h"
#include "dialogs/show_message.h"
#include "main_window/frm_base.h"
#include "main_window/page_box.h"
#include "platform/clock.h"
#include "platform/cp932.h"
#include "platform/file_state.h"

namespace {

QString Native(const std::string& path) { return QString::fromStdString(path); }

// What the start tells of a record it could not read: where it went, or that
// it stays where it is and where this run keeps its record instead.
QString NoticeText(const core::FoundRecovery& found, const std::string& ownRecord) {
  using Kind = core::FoundRecovery::Kind;
  if (found.kind == Kind::LeftAlone)
    return QStringLiteral(
               "復元用の控え %1 を読めず、ほかの名前に移すこともできませんでした（%2）。\n"
               "そのままにしておき、この実行の控えは %3 に書きます。")
        .arg(Native(found.path), QString::fromStdString(found.unmoved), Native(ownRecord));
  if (!found.unread.empty())
    return QStringLiteral(
               "復元用の控え %1 を読めませんでした（%3）。\n"
               "%2 に移して、セーブした内容で始めます。")
        .arg(Native(found.path), Native(found.setAside), QString::fromStdString(found.unread));
  return QStringLiteral(
             "復元用の控え %1 は壊れていて読めませんでした。\n"
             "%2 に移して、セーブした内容で始めます。")
      .arg(Native(found.path), Native(found.setAside));
}

QString WriteFailureText(const std::string& recordPath, const platform::FileError& error) {
  return QStringLiteral(
             "復元用の控え %1 を書き込めませんでした: %2\n"
             "このまま続けますが、正しく終了できなかったときは、"
             "セーブしていない変更を戻せません。")
      .arg(Native(recordPath), QString::fromStdString(error.reason));
}

QString TooLongText(const std::vector<core::TextTooLong>& texts) {
  QStringList names;
  for (const core::TextTooLong& t : texts) names << QString::fromStdString(core::DescribeText(t));
  return QStringLiteral(
             "%1が長すぎるため、復元用の控えには、収まっていた最後の内容を残しています "
             "(残せるのは %2 バイトまでです)。\n"
             "このままでは、終了するときのセーブもできません。")
      .arg(names.join(QStringLiteral("、")))
      .arg(core::kMaxTextBytes);
}

}  // namespace

RecoveryRecord::RecoveryRecord(Frm_Base& base) : base_(base) {
  timer_.setSingleShot(true);
  connect(&timer_, &QTimer::timeout, this, &RecoveryRecord::Launch);
}

RecoveryRecord::~RecoveryRecord() { Stop(); }

void RecoveryRecord::Inspect(const std::string& settingsPath) {
  using Kind = core::FoundRecovery::Kind;
  settingsPath_ = settingsPath;
  last_->settingsPath = settingsPath;
  notices_.clear();
  core::FoundRecovery first = core::InspectRecovery(settingsPath, core::kRecoveryFileName);
  // A record that stays where it is keeps its name: this run's goes under
  // the second name, which the next start looks at too.
  if (first.kind == Kind::LeftAlone) ownName_ = core::kSecondRecoveryFileName;
  last_->name = ownName_;
  if (first.kind == Kind::SetAside || first.kind == Kind::LeftAlone) notices_.push_back(first);
  if (first.kind == Kind::Usable) {
    // One record is offered at a time: one under the second name waits for
    // the next start.
    found_ = std::move(first);
    foundName_ = core::kRecoveryFileName;
    return;
  }
  core::FoundRecovery second = core::InspectRecovery(settingsPath, core::kSecondRecoveryFileName);
  if (second.kind == Kind::SetAside || second.kind == Kind::LeftAlone) notices_.push_back(second);
  if (second.kind == Kind::Usable) {
    found_ = std::move(second);
    foundName_ = core::kSecondRecoveryFileName;
  }
}

void RecoveryRecord::OfferAtStart() {
  using Kind = core::FoundRecovery::Kind;
  for (const core::FoundRecovery& notice : notices_)
    ShowMessage(&base_, NoticeText(notice, core::BesideSettings(settingsPath_, ownName_)));
  notices_.clear();
  if (found_.kind == Kind::Usable) {
    // Nothing to take back (only a setting the record does not restore
    // changed): no question, and the record goes.
    if (!core::RecoverableTextsDiffer(found_.record, Mdl1::State().Settings)) {
      Discard();
    } else {
      Mdl1::State().ConfirmMode = 5;
      // OK and Cancel act through TakeBack and Discard. The dialog's close box
      // takes the texts back too: this run's first write replaces the record,
      // so leaving them out would lose them; the user can still drop them with
      // Cancel at the exit.
      if (Frm_Del::Ask(base_) == Frm_Del::Answer::CloseBox) TakeBack();
    }
  }
  found_ = {};
}

void RecoveryRecord::TakeBack() {
  if (found_.kind != core::FoundRecovery::Kind::Usable) return;
  // The record on disk holds exactly these texts, so it stays as it is (one
  // under another name than this run's until this run's first write).
  core::TakeRecoverableTexts(Mdl1::State().Settings, found_.record);
  if (std::string_view(foundName_) != ownName_) takenBackFrom_ = foundName_;
}

void RecoveryRecord::Discard() {
  if (!settingsPath_.empty() && found_.kind == core::FoundRecovery::Kind::Usable)
    core::RemoveRecovery(settingsPath_, foundName_);
}

void RecoveryRecord::Start() {
  if (settingsPath_.empty() || started_) return;
  started_ = true;
  // The settings file as read, after the read that creates an absent one:
  // named in every record, so that the next start can tell whether a save
  // replaced it since.
  startedFrom_ = platform::IdentityOf(settingsPath_);
  Mdl1::SetChangeListener(this, [this] { Changed(); });
  // The encoder keeps a copy of every decoded text as the start has it (the
  // kept bytes it shares): made in the first turn of the event loop, once the
  // window is up, and long before the user can have changed anything.
  QTimer::singleShot(0, this, [this] { MakeEncoder(); });
}

void RecoveryRecord::MakeEncoder() {
  if (encoder_) return;
  core::AppState& st = Mdl1::State();
  encoder_ = std::make_unique<core::RecoveryEncoder>(st.Settings, &st.KeptTexts);
  // The record's text of a page that has its box is not read again (the box
  // holds the page, the exit save takes it from there): the start's text of
  // page 1 is then held by its box and by the encoder, not a third time.
  for (int i = 0; i < core::kPageCount; ++i)
    if (base_.PageAsItStands(i).box != nullptr)
      std::u16string().swap(st.Settings.PageText[static_cast<std::size_t>(i)]);
}

void RecoveryRecord::Changed() {
  if (!started_ || stopped_) return;
  if (!dirty_) dirtySince_ = platform::SteadyNow();
  dirty_ = true;
  // Later changes wait for the same write (the timer is not started again,
  // or steady typing would never be written); a write under way starts the
  // timer again when it is done.
  if (!running_ && !timer_.isActive()) timer_.start(kDelayMs);
}

RecoveryRecord::Copy RecoveryRecord::TakeCopy() {
  dirty_ = false;
  MakeEncoder();
  core::SettingsRecord& rec = Mdl1::State().Settings;
  // The record's own page texts are those of the start: they are neither
  // copied nor used.
  std::array<std::u16string, 20> pageTexts = std::move(rec.PageText);
  core::SettingsRecord copy = rec;
  rec.PageText = std::move(pageTexts);

  for (int i = 0; i < core::kPageCount; ++i) {
    PageCopy& page = pages_[static_cast<std::size_t>(i)];
    const Frm_Base::PageNow now = base_.PageAsItStands(i);
    if (now.box == nullptr) {
      // A page never used keeps the text it was given: copied (decoded, for
      // one kept as the file's bytes) once.
      const void* given = now.keptBytes != nullptr ? static_cast<const void*>(now.keptBytes)
                                                   : static_cast<const void*>(now.recordText);
      if (page.box != nullptr || page.given != given) {
        QString text = now.keptBytes != nullptr
                           ? commands::FromU16(platform::DecodeCp932(*now.keptBytes))
                           : commands::FromU16(*now.recordText);
        page = {std::move(text), false, nullptr, 0, given};
      }
    } else if (page.box != now.box || page.edits != now.box->EditCount()) {
      page = {now.box->toPlainText(), true, now.box, now.box->EditCount(), nullptr};
    }
  }
  return {std::move(copy), Mdl1::State().KeptTexts, pages_};
}

void RecoveryRecord::Launch() {
  if (running_ || stopped_ || !dirty_) return;
  Copy copy = TakeCopy();
  running_ = true;
  const unsigned job = ++job_;
  auto state = std::make_shared<Job>();
  state->settingsPath = settingsPath_;
  state->name = ownName_;
  state->startedFrom = startedFrom_;
  state->last = last_;
  jobState_ = state;
  worker_ = std::thread([this, job, state, copy = std::move(copy)]() mutable {
    Write(std::move(copy), *state);
    std::lock_guard<std::mutex> lock(state->mutex);
    state->done = true;
    state->changed.notify_all();
    // A write given up has no record left to tell.
    if (!state->given_up)
      QMetaObject::invokeMethod(
          this, [this, job] { Finished(job, true); }, Qt::QueuedConnection);
  });
}

// On the worker thread: touches nothing but its arguments, and the encoder
// until the job says it is encoded.
void RecoveryRecord::Write(Copy copy, Job& job) {
  core::SettingsRecord& record = copy.record;
  const std::array<PageCopy, 20>& pages = copy.pages;
  std::array<std::size_t, core::kPageCount> tooLong{};
  for (std::size_t i = 0; i < pages.size(); ++i) {
    const QString& text = pages[i].text;
    // Measured in place first: a page too long for the file is never copied.
    const std::size_t bytes =
        platform::Cp932Length({reinterpret_cast<const char16_t*>(text.utf16()),
                               static_cast<std::size_t>(text.size())}) +
        (pages[i].lineFeeds ? static_cast<std::size_t>(text.count(QLatin1Char('\n'))) : 0);
    if (bytes > core::kMaxTextBytes)
      tooLong[i] = bytes;
    else
      record.PageText[i] = commands::ToU16(pages[i].lineFeeds ? FileTextFromBoxText(text) : text);
  }
  core::RecoveryEncoder::Result result = encoder_->Encode(std::move(record), tooLong, &copy.kept);
  {
    std::lock_guard<std::mutex> lock(job.mutex);
    job.encoded = true;
    job.outcome.tooLong = std::move(result.newlyTooLong);
  }
  job.changed.notify_all();
  std::optional<platform::FileError> error;
  const bool writes = !result.bytes.empty();
  if (writes) {
    auto bytes = std::make_shared<const std::string>(
        core::WithRecoveryHeader(job.startedFrom, result.bytes));
    if (job.last) {
      // Not waited for while WriteBeforeAbnormalEnd holds it: that one has
      // the newer texts, and a write of its own.
      std::unique_lock<std::timed_mutex> lock(job.last->mutex, std::try_to_lock);
      if (lock.owns_lock()) job.last->bytes = bytes;
    }
    error = core::WriteRecovery(job.settingsPath, *bytes, job.name, &job.cancel);
  }
  std::lock_guard<std::mutex> lock(job.mutex);
  job.outcome.written = writes && !error;
  job.outcome.error = std::move(error);
}

RecoveryRecord::Outcome RecoveryRecord::JoinWorker() {
  const std::shared_ptr<Job> job = std::move(jobState_);
  running_ = false;
  if (!job) {
    if (worker_.joinable()) worker_.join();
    return {};
  }
  std::unique_lock<std::mutex> lock(job->mutex);
  // Encoding cannot block; the file calls after it can.
  job->changed.wait(lock, [&] { return job->encoded; });
  if (!job->changed.wait_for(lock, std::chrono::milliseconds(kWriteDeadlineMs),
                             [&] { return job->done; })) {
    lock.unlock();
    const bool stopped = job->cancel.Cancel();
    lock.lock();
    if (!job->done) {
      job->given_up = true;
      worker_.detach();
      Outcome outcome;
      outcome.tooLong = std::move(job->outcome.tooLong);
      // Cancelled in time, it never lands; else its move was under way.
      if (stopped) outcome.error = platform::FileError{std::strerror(ECANCELED), ECANCELED};
      return outcome;
    }
  }
  lock.unlock();
  worker_.join();
  return std::move(job->outcome);
}

bool RecoveryRecord::WaitForWrite(bool report) {
  if (!worker_.joinable()) return false;
  Finished(job_, report);
  return true;
}

void RecoveryRecord::Finished(unsigned job, bool report) {
  // A write already waited for still posts its notice.
  if (job != job_ || !worker_.joinable()) return;
  const Outcome outcome = JoinWorker();
  if (dirty_ && !stopped_) {
    // The changes made while the write ran are as old as the first of them:
    // they wait for the rest of their delay, and a moment at least, so that
    // steady typing is written about twice a second.
    const auto waited =
        std::chrono::duration_cast<std::chrono::milliseconds>(platform::SteadyNow() - dirtySince_)
            .count();
    timer_.start(static_cast<int>(
        std::max<long long>(kAfterWriteMs, static_cast<long long>(kDelayMs) - waited)));
  }
  // The texts taken back from a record under another name are in this run's
  // own record now.
  if (outcome.written && takenBackFrom_ != nullptr) {
    core::RemoveRecovery(settingsPath_, takenBackFrom_);
    takenBackFrom_ = nullptr;
  }
  if (report) {
    Report(outcome);
  } else {
    // Told with the next write that is reported.
    if (outcome.error && !untold_.error) untold_.error = outcome.error;
    untold_.tooLong.insert(untold_.tooLong.end(), outcome.tooLong.begin(), outcome.tooLong.end());
  }
}

void RecoveryRecord::Report(Outcome outcome) {
  if (!outcome.error) outcome.error = std::move(untold_.error);
  outcome.tooLong.insert(outcome.tooLong.begin(), untold_.tooLong.begin(), untold_.tooLong.end());
  untold_ = {};
  // Raised while the user may be typing: shown without taking the keys.
  if (outcome.error && !toldWriteFailure_) {
    toldWriteFailure_ = true;
    ShowQuietMessage(
        &base_, WriteFailureText(core::BesideSettings(settingsPath_, ownName_), *outcome.error));
  }
  if (!outcome.tooLong.empty()) ShowQuietMessage(&base_, TooLongText(outcome.tooLong));
}

void RecoveryRecord::WriteNow(bool report) {
  WaitForWrite(report);
  if (!dirty_) return;
  timer_.stop();
  Launch();
}

void RecoveryRecord::Flush(bool report) {
  WriteNow(report);
  if (!WaitForWrite(report) && report && (untold_.error || !untold_.tooLong.empty())) Report({});
}

void RecoveryRecord::WriteBeforeAbnormalEnd() {
  if (!started_ || stopped_) return;
  std::lock_guard<std::timed_mutex> ending(last_->mutex);
  timer_.stop();
  if (worker_.joinable()) JoinWorker();
  // On this thread: the event loop may never run again.
  if (dirty_) {
    Job job;
    job.settingsPath = settingsPath_;
    job.name = ownName_;
    job.startedFrom = startedFrom_;
    Write(TakeCopy(), job);
  }
  stopped_ = true;
  // What the record is to hold has been written: nothing older may follow.
  last_->bytes.reset();
}

std::function<void()> RecoveryRecord::LastResort() const {
  return [last = last_] {
    std::unique_lock<std::timed_mutex> lock(last->mutex, std::try_to_lock);
    if (!lock.owns_lock() || !last->bytes) return;
    core::WriteRecovery(last->settingsPath, *last->bytes, last->name);
  };
}

namespace {
RecoveryRecord* keptAtExit = nullptr;
std::thread::id mainThread;

void WriteAtExit() {
  // Only on the thread that owns the pages; exit() called from another
  // thread finds them in use.
  if (keptAtExit != nullptr && std::this_thread::get_id() == mainThread)
    keptAtExit->WriteBeforeAbnormalEnd();
}
}  // namespace

void RecoveryRecord::KeepAtExit() {
  static const bool registered = std::atexit(WriteAtExit) == 0;
  if (!registered) return;
  mainThread = std::this_thread::get_id();
  keptAtExit = this;
}

void RecoveryRecord::Stop() {
  if (keptAtExit == this) keptAtExit = nullptr;
  stopped_ = true;
  timer_.stop();
  if (worker_.joinable()) JoinWorker();
  dirty_ = false;
  {
    // A record that ends normally is removed: no later end may write it again.
    std::unique_lock<std::timed_mutex> lock(last_->mutex, std::defer_lock);
    if (lock.try_lock_for(std::chrono::milliseconds(kWriteDeadlineMs))) last_->bytes.reset();
  }
  Mdl1::ClearChangeListener(this);
}

void RecoveryRecord::EndNormally() {
  Stop();
  if (settingsPath_.empty()) return;
  core::RemoveRecovery(settingsPath_, ownName_);
  if (takenBackFrom_ != nullptr) core::RemoveRecovery(settingsPath_, takenBackFrom_);
}
