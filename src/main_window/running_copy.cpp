#include "main_window/running_copy.h"

#include <QWidget>

#include "platform/wm_watch.h"

#if defined(_WIN32)
#include <windows.h>

#include <QLocalServer>
#include <QLocalSocket>
#else
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <cerrno>
#include <cstring>
#include <optional>
#endif

namespace {

constexpr int kWaitMs = 1000;

}  // namespace

#if defined(_WIN32)

// The pipe's access list admits only this user.
RunningCopyListener::RunningCopyListener(QObject* parent, const QString& channel,
                                         std::function<void()> onRaise)
    : QObject(parent), server_(new QLocalServer(this)), onRaise_(std::move(onRaise)) {
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  QLocalServer::removeServer(channel);
  if (!server_->listen(channel)) return;  // no channel: later starts simply end
  connect(server_, &QLocalServer::newConnection, this, &RunningCopyListener::Accept);
}

RunningCopyListener::~RunningCopyListener() { Close(); }

void RunningCopyListener::Close() { server_->close(); }

bool RunningCopyListener::Listening() const { return server_->isListening(); }

void RunningCopyListener::Accept() {
  while (QLocalSocket* socket = server_->nextPendingConnection()) {
    // Windows lets a window come forward only when the starting copy allows
    // it, which that copy does before it lets go of the pipe: the window is
    // raised once the other end has closed.
    const auto raise = [this, socket] {
      socket->deleteLater();
      if (onRaise_) onRaise_();
    };
    if (socket->state() == QLocalSocket::UnconnectedState) {
      raise();
    } else {
      connect(socket, &QLocalSocket::disconnected, this, raise);
    }
  }
}

bool AskRunningCopyToRaise(const QString& channel) {
  QLocalSocket socket;
  socket.connectToServer(channel);
  if (!socket.waitForConnected(kWaitMs)) return false;
  // The running copy, and only it, may take the foreground from this one.
  ULONG server = 0;
  if (GetNamedPipeServerProcessId(reinterpret_cast<HANDLE>(socket.socketDescriptor()), &server))
    AllowSetForegroundWindow(server);
  socket.disconnectFromServer();
  return true;
}

#else

namespace {

std::optional<sockaddr_un> SocketAddress(const std::string& path) {
  sockaddr_un address{};
  if (path.empty() || path.size() >= sizeof address.sun_path) return std::nullopt;
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  return address;
}

// True when the other end of a connected local socket runs as this user.
bool PeerIsThisUser(int fd) {
#if defined(__linux__)
  struct ucred peer {};
  socklen_t size = sizeof peer;
  if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0) return false;
  return peer.uid == geteuid();
#else
  uid_t uid = 0;
  gid_t gid = 0;
  if (getpeereid(fd, &uid, &gid) != 0) return false;
  return uid == geteuid();
#endif
}

}  // namespace

RunningCopyListener::RunningCopyListener(QObject* parent, const QString& channel,
                                         std::function<void()> onRaise)
    : QObject(parent), onRaise_(std::move(onRaise)) {
  const std::string path = channel.toStdString();
  const auto address = SocketAddress(path);
  if (!address) return;  // no channel: later starts simply end
  // A copy that was killed leaves its socket behind; nobody answers there.
  ::unlink(path.c_str());
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return;
  // Only this user may connect: the socket is made without rights for the
  // group and others.
  const mode_t oldMask = ::umask(077);
  const bool bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&*address), sizeof *address) == 0;
  ::umask(oldMask);
  if (!bound || ::listen(fd, 8) != 0) {
    ::close(fd);
    if (bound) ::unlink(path.c_str());
    return;
  }
  fd_ = fd;
  path_ = path;
  notifier_ = new QSocketNotifier(fd_, QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, &RunningCopyListener::Accept);
}

RunningCopyListener::~RunningCopyListener() { Close(); }

void RunningCopyListener::Close() {
  if (fd_ < 0) return;
  delete notifier_;  // before its socket closes
  notifier_ = nullptr;
  ::close(fd_);
  fd_ = -1;
  ::unlink(path_.c_str());
}

bool RunningCopyListener::Listening() const { return fd_ >= 0; }

void RunningCopyListener::Accept() {
  for (;;) {
    const int peer = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (peer < 0) return;  // nothing more waiting
    // Nothing is read: the connection itself is the whole request.
    const bool sameUser = PeerIsThisUser(peer);
    ::close(peer);
    if (sameUser && onRaise_) onRaise_();
  }
}

bool AskRunningCopyToRaise(const QString& channel) {
  const auto address = SocketAddress(channel.toStdString());
  if (!address) return false;
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return false;
  bool connected =
      ::connect(fd, reinterpret_cast<const sockaddr*>(&*address), sizeof *address) == 0;
  if (!connected && (errno == EINPROGRESS || errno == EAGAIN)) {
    // A listener whose queue is full: wait a little for room.
    pollfd waiting{fd, POLLOUT, 0};
    int error = 0;
    socklen_t size = sizeof error;
    connected = ::poll(&waiting, 1, kWaitMs) == 1 &&
                ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0;
  }
  bool answered = connected && PeerIsThisUser(fd);
  if (answered) {
    // A running copy takes the connection and closes it. A copy that stops
    // listening before it has taken it (it is ending) resets it: nobody
    // answered. One too busy to take it within the wait has still been
    // asked, and comes forward when it gets to it.
    pollfd reply{fd, POLLIN, 0};
    char byte = 0;
    if (::poll(&reply, 1, kWaitMs) == 1 && ::recv(fd, &byte, 1, 0) < 0 && errno == ECONNRESET)
      answered = false;
  }
  ::close(fd);
  return answered;
}

#endif

void BringToFront(QWidget* window) {
  if (window->isMinimized()) window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
  window->show();
  window->raise();
  window->activateWindow();
  // Qt's way back from a minimise does not reach every window manager.
  platform::AskToRestoreKeptMapped(window);
}
