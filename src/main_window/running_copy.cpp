#include "main_window/running_copy.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QWidget>

#if defined(__linux__)
#include <sys/socket.h>
#include <unistd.h>
#elif !defined(_WIN32)
#include <unistd.h>
#endif

namespace {

constexpr int kWaitMs = 1000;

// True when the other end of a connected local socket runs as this user. On
// Windows the pipe's access list already admits only this user.
bool PeerIsThisUser([[maybe_unused]] QLocalSocket& socket) {
#if defined(__linux__)
  struct ucred peer {};
  socklen_t size = sizeof peer;
  const auto fd = static_cast<int>(socket.socketDescriptor());
  if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0) return false;
  return peer.uid == geteuid();
#elif defined(_WIN32)
  return true;
#else
  uid_t uid = 0;
  gid_t gid = 0;
  if (getpeereid(static_cast<int>(socket.socketDescriptor()), &uid, &gid) != 0) return false;
  return uid == geteuid();
#endif
}

}  // namespace

RunningCopyListener::RunningCopyListener(QObject* parent, const QString& channel,
                                         std::function<void()> onRaise)
    : QObject(parent), server_(new QLocalServer(this)), onRaise_(std::move(onRaise)) {
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  // A copy that was killed leaves its socket behind; nobody answers there.
  QLocalServer::removeServer(channel);
  if (!server_->listen(channel)) return;  // no channel: later starts simply end
  connect(server_, &QLocalServer::newConnection, this, &RunningCopyListener::Accept);
}

bool RunningCopyListener::Listening() const { return server_->isListening(); }

void RunningCopyListener::Accept() {
  while (QLocalSocket* socket = server_->nextPendingConnection()) {
    const bool sameUser = PeerIsThisUser(*socket);
    // Nothing is read: the connection itself is the whole request.
    socket->disconnectFromServer();
    socket->deleteLater();
    if (sameUser && onRaise_) onRaise_();
  }
}

bool AskRunningCopyToRaise(const QString& channel) {
  QLocalSocket socket;
  socket.connectToServer(channel);
  if (!socket.waitForConnected(kWaitMs)) return false;
  const bool sameUser = PeerIsThisUser(socket);
  socket.disconnectFromServer();
  return sameUser;
}

void BringToFront(QWidget* window) {
  if (window->isMinimized()) window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
  window->show();
  window->raise();
  window->activateWindow();
}
