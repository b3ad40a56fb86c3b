#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <array>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/recovery_file.h"

class Frm_Base;
class PageBox;

// Keeps the recovery record beside the settings file current while the
// program runs, so that an end the program does not see (power loss, a kill,
// a lost display) costs at most the last moments of typing.
//
// A change starts a timer that later changes do not start again: the write
// comes kDelayMs after the first change not yet written (kAfterWriteMs at
// least after a write under way ends), so steady typing is written about
// twice a second and a change reaches the record within a second. The pages and the record are
// copied on the user-interface thread, which is cheap because Qt's strings are shared and a page
// whose box has not changed since the last copy is not read again. A worker thread then encodes and
// writes the copy. A keystroke never waits for either.
class RecoveryRecord : public QObject {
  Q_OBJECT
 public:
  static constexpr int kDelayMs = 500;
  static constexpr int kAfterWriteMs = 200;
  // How long the program waits for a write under way before it gives it up
  // (a file system that no longer answers): the write is then cancelled, so
  // that it can never land later, and told as a failed write.
  static constexpr int kWriteDeadlineMs = 1500;

  explicit RecoveryRecord(Frm_Base& base);
  ~RecoveryRecord() override;

  // Start-up, in this order, only in the copy that holds the single-copy guard:
  // Inspect before the settings file is read (it removes a record the
  // settings file was saved after, and sets aside one that cannot be read
  // whole, or leaves it alone when it cannot be moved and keeps this run's
  // record under the second name); OfferAtStart once it has been read into
  // the settings record (it tells of each record set aside or left alone,
  // and asks in Frm_Del whether to take back a record whose texts differ);
  // Start once the pages hold their texts.
  void Inspect(const std::string& settingsPath);
  void OfferAtStart();
  // True when OfferAtStart will ask whether to take a record back.
  bool WillAsk() const { return found_.kind == core::FoundRecovery::Kind::Usable; }
  void Start();

  // Frm_Del's OK and Cancel when it asks about a record found at start-up.
  // TakeBack puts its pages, styles and stamps into the settings record in
  // place of those read from the settings file; Discard removes the record.
  // Where this run keeps its record (PN014.rec, or the second name).
  std::string OwnRecordPath() const { return core::BesideSettings(settingsPath_, ownName_); }
  void TakeBack();
  void Discard();

  // A change to a page or to the settings record has been made.
  void Changed();
  // Waits for a write under way; true when one was. `report`: its failure
  // is told as usual; without it (the exit, which tells its own failures),
  // the failure is told with the next write that is.
  bool WaitForWrite(bool report = true);
  // Starts the write of what is pending at once, without waiting for the
  // timer (after a write under way has ended).
  void WriteNow(bool report = true);
  // Writes what is pending at once and waits until it is written.
  void Flush(bool report = true);
  // A change is waiting for its write, or its write is under way.
  bool Pending() const { return dirty_ || running_; }
  // The delay the timer of the next write was started with, or -1 when it
  // is not running.
  int NextWriteDelayMs() const { return timer_.isActive() ? timer_.interval() : -1; }

  // An end the program sees coming but cannot stop (a signal, the display
  // lost): writes what is pending on this thread, at once, waiting for a
  // write under way first; no more writes after it, and the record stays.
  void WriteBeforeAbnormalEnd();
  // The end of last resort, for a thread of the program's end signals when
  // the user-interface thread cannot take them: writes the last record
  // encoded (the changes since are not reachable from another thread),
  // unless WriteBeforeAbnormalEnd is writing or has written. Safe on any
  // thread, and after this record has gone.
  std::function<void()> LastResort() const;
  // Makes WriteBeforeAbnormalEnd run when the process calls exit() without
  // returning from main (as Qt does when the display connection breaks),
  // until this record ends normally or goes. The shipped program only.
  void KeepAtExit();

  // A normal end: no more writes, and the record is removed.
  void EndNormally();

 private:
  struct PageCopy {
    QString text;
    bool lineFeeds = false;  // the box's own form: LF line breaks
    const PageBox* box = nullptr;
    quint64 edits = 0;
    const void* given = nullptr;  // a page never used: the text it was copied from
  };
  struct Outcome {
    bool written = false;
    std::optional<platform::FileError> error;
    std::vector<core::TextTooLong> tooLong;
  };

  // The last record encoded, for LastResort, shared with it.
  struct LastEncoded {
    std::timed_mutex mutex;  // held by WriteBeforeAbnormalEnd throughout
    std::string settingsPath;
    const char* name = core::kRecoveryFileName;
    std::shared_ptr<const std::string> bytes;  // null: nothing left to write
  };

  // One write, shared by the user-interface thread and the worker: a write
  // given up keeps it alive without the record.
  struct Job {
    std::string settingsPath;
    const char* name = core::kRecoveryFileName;
    std::optional<platform::FileIdentity> startedFrom;
    platform::WriteCancel cancel;
    std::mutex mutex;
    std::condition_variable changed;
    bool encoded = false;   // the worker is done with the encoder
    bool done = false;      // the worker is done
    bool given_up = false;  // nobody waits for it any more: it posts nothing
    // Where its bytes become the last record encoded; null: they do not.
    std::shared_ptr<LastEncoded> last;
    Outcome outcome;
  };

  struct Copy {
    core::SettingsRecord record;
    core::TextBytes kept;  // the record's texts still in the settings file's bytes
    std::array<PageCopy, 20> pages;
  };
  Copy TakeCopy();  // of what is pending, on the user-interface thread
  void Launch();
  void MakeEncoder();
  void Write(Copy copy, Job& job);
  // Joins the worker, or gives its write up past the deadline: the outcome.
  Outcome JoinWorker();
  void Finished(unsigned job, bool report);
  void Stop();
  void Report(Outcome outcome);

  Frm_Base& base_;
  std::string settingsPath_;  // empty until Inspect: nothing is read or written
  core::FoundRecovery found_;
  const char* foundName_ = core::kRecoveryFileName;
  // Records set aside or left alone at the start, told in OfferAtStart.
  std::vector<core::FoundRecovery> notices_;
  // Where this run keeps its record.
  const char* ownName_ = core::kRecoveryFileName;
  // A record taken back under another name than ownName_, removed once this
  // run's own record holds its texts.
  const char* takenBackFrom_ = nullptr;
  std::optional<platform::FileIdentity> startedFrom_;
  std::unique_ptr<core::RecoveryEncoder> encoder_;  // used by the worker only while it runs
  std::array<PageCopy, 20> pages_;
  QTimer timer_;
  std::thread worker_;
  std::shared_ptr<Job> jobState_;  // of the write under way
  std::shared_ptr<LastEncoded> last_ = std::make_shared<LastEncoded>();
  Outcome untold_;   // of writes waited for without their report
  unsigned job_ = 0;
  bool started_ = false;
  bool stopped_ = false;
  bool dirty_ = false;
  std::chrono::steady_clock::time_point dirtySince_;  // the first change not yet copied
  bool running_ = false;
  bool toldWriteFailure_ = false;
};
