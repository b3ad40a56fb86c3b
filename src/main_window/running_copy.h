#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <string>

class QLocalServer;
class QSocketNotifier;
class QWidget;

// A later start of the same program file brings the running copy's window to
// the front instead of showing nothing. The running copy listens on a local
// socket named like its single-copy claim; the later copy connects, and ends.
// Only connections from the same user count.
class RunningCopyListener : public QObject {
  Q_OBJECT
 public:
  // Listens on `channel` (platform::RunningCopyChannelName) and calls
  // `onRaise` for each later start. Call it only while holding the single-copy
  // claim: whatever is left at that name then belongs to a copy that is gone,
  // and is removed.
  RunningCopyListener(QObject* parent, const QString& channel, std::function<void()> onRaise);
  ~RunningCopyListener() override;
  bool Listening() const;
  // Stops listening and removes the channel; the destructor does it too.
  void Close();

 private:
  void Accept();

#if defined(_WIN32)
  QLocalServer* server_ = nullptr;
#else
  // A plain Unix socket watched by the event loop: no network library to
  // load at start-up for one local connection.
  int fd_ = -1;
  std::string path_;
  QSocketNotifier* notifier_ = nullptr;
#endif
  std::function<void()> onRaise_;
};

// Asks the copy listening on `channel` to come to the front. Returns false at
// once when nothing listens there (or only another user's socket does), and
// when the copy stops listening without taking the request (it is ending);
// waits at most about a second for a copy that does not answer.
bool AskRunningCopyToRaise(const QString& channel);

// Shows `window` at the front, restored if it was minimised.
void BringToFront(QWidget* window);
