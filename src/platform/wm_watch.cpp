#include "platform/wm_watch.h"

#include <QWidget>

#if defined(PN_HAVE_XCB)
#include <poll.h>

#include <cerrno>
#include <cstdlib>

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QWindow>
#include <chrono>
#include <cstdint>
#include <cstddef>
#include <memory>
#include <vector>

#include "platform/xcb_window.h"
#endif

namespace platform {

#if defined(PN_HAVE_XCB)
namespace {

using xcb::FreeReply;

// The atoms of a property of `window` (an empty list when it is not set).
std::vector<xcb_atom_t> AtomList(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property) {
  std::vector<xcb_atom_t> atoms;
  if (property == XCB_ATOM_NONE) return atoms;
  const std::unique_ptr<xcb_get_property_reply_t, FreeReply> reply(xcb_get_property_reply(
      c, xcb_get_property(c, 0, window, property, XCB_ATOM_ATOM, 0, 1024), nullptr));
  if (!reply || reply->format != 32) return atoms;
  const auto* v = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
  atoms.assign(v, v + xcb_get_property_value_length(reply.get()) / 4);
  return atoms;
}

// The window's WM_STATE (1 normal, 3 iconic), none before the window manager
// has set one.
std::optional<std::uint32_t> WmStateOf(xcb_connection_t* c, xcb_window_t window) {
  const xcb_atom_t wmState = xcb::Atom(c, "WM_STATE");
  if (wmState == XCB_ATOM_NONE) return std::nullopt;
  const std::unique_ptr<xcb_get_property_reply_t, FreeReply> reply(xcb_get_property_reply(
      c, xcb_get_property(c, 0, window, wmState, wmState, 0, 1), nullptr));
  if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) < 4)
    return std::nullopt;
  return *static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
}

constexpr std::uint32_t kNormalState = 1;
constexpr std::uint32_t kIconicState = 3;

// Whether the window manager has set the window's WM_STATE to iconic (some
// set it a moment before or after _NET_WM_STATE_HIDDEN).
bool Iconic(xcb_connection_t* c, xcb_window_t window) {
  return WmStateOf(c, window) == kIconicState;
}

bool Has(const std::vector<xcb_atom_t>& atoms, xcb_atom_t atom) {
  for (const xcb_atom_t a : atoms)
    if (a != XCB_ATOM_NONE && a == atom) return true;
  return false;
}

xcb_window_t RootOf(xcb_connection_t* c) {
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
  return screen != nullptr ? screen->root : xcb_window_t{XCB_WINDOW_NONE};
}

bool WindowManagerRuns(xcb_connection_t* c, xcb_window_t root) {
  const xcb_atom_t check = xcb::Atom(c, "_NET_SUPPORTING_WM_CHECK");
  if (check == XCB_ATOM_NONE) return false;
  const std::unique_ptr<xcb_get_property_reply_t, FreeReply> reply(xcb_get_property_reply(
      c, xcb_get_property(c, 0, root, check, XCB_ATOM_WINDOW, 0, 1), nullptr));
  return reply && reply->format == 32 && xcb_get_property_value_length(reply.get()) == 4;
}

// Waits on `own`, a connection of the program's own that no other code reads
// (so that no event meant for Qt is taken), until `done` is true or `wait`
// has passed; `done` is asked first with no event, then after each event.
bool WaitOnOwnConnection(xcb_connection_t* own, std::chrono::milliseconds wait,
                         const std::function<bool(const xcb_generic_event_t*)>& done) {
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + wait;
  if (done(nullptr)) return true;
  for (;;) {
    // What has come already, read with an earlier reply or since the last look.
    while (xcb_generic_event_t* event = xcb_poll_for_event(own)) {
      const bool finished = done(event);
      std::free(event);
      if (finished) return true;
    }
    if (xcb_connection_has_error(own)) return false;
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) return false;
    // Until any event comes.
    pollfd fd{xcb_get_file_descriptor(own), POLLIN, 0};
    if (poll(&fd, 1, static_cast<int>(left.count())) < 0 && errno != EINTR) return false;
  }
}

// Waits on a connection of its own until the window manager has set the
// frame on `window` or the deadline has passed.
bool WaitForFrame(xcb_window_t window, xcb_window_t root) {
  int screen = 0;
  xcb_connection_t* own = xcb_connect(nullptr, &screen);
  const std::unique_ptr<xcb_connection_t, void (*)(xcb_connection_t*)> closer(own, xcb_disconnect);
  if (xcb_connection_has_error(own)) return false;
  const xcb_atom_t extents = xcb::Atom(own, "_NET_FRAME_EXTENTS");
  const xcb_atom_t request = xcb::Atom(own, "_NET_REQUEST_FRAME_EXTENTS");
  if (extents == XCB_ATOM_NONE || request == XCB_ATOM_NONE) return false;
  // Property changes of the window, for this connection only.
  const std::uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
  xcb_change_window_attributes(own, window, XCB_CW_EVENT_MASK, &mask);
  xcb_client_message_event_t ask{};
  ask.response_type = XCB_CLIENT_MESSAGE;
  ask.format = 32;
  ask.window = window;
  ask.type = request;
  xcb_send_event(own, 0, root,
                 XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                 reinterpret_cast<const char*>(&ask));
  xcb_flush(own);
  const xcb::XWindow w{own, window};
  // The property is read again after each event.
  return WaitOnOwnConnection(
      own, std::chrono::milliseconds(kWindowManagerDeadlineMs),
      [&w](const xcb_generic_event_t*) { return xcb::DeviceFrame(w).has_value(); });
}

// The X server's time now, which only an event carries: the time of a
// property change on a window of the connection's own (`own`, which no other
// code reads).
std::optional<xcb_timestamp_t> ServerTime(xcb_connection_t* own, xcb_window_t root) {
  const xcb_window_t probe = xcb_generate_id(own);
  const std::uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
  xcb_create_window(own, XCB_COPY_FROM_PARENT, probe, root, -1, -1, 1, 1, 0,
                    XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &mask);
  xcb_change_property(own, XCB_PROP_MODE_APPEND, probe, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, 0,
                      nullptr);
  xcb_flush(own);
  std::optional<xcb_timestamp_t> time;
  // The server answers within a round trip.
  WaitOnOwnConnection(own, std::chrono::milliseconds(1000), [&time](const xcb_generic_event_t* e) {
    if (e != nullptr && (e->response_type & 0x7f) == XCB_PROPERTY_NOTIFY)
      time = reinterpret_cast<const xcb_property_notify_event_t*>(e)->time;
    return time.has_value();
  });
  xcb_destroy_window(own, probe);
  return time;
}

// Hands the window manager's reports on the watched windows to their
// owners, each once Qt has taken them in.
class WmReports : public QAbstractNativeEventFilter {
 public:
  static WmReports& Get() {
    static auto* reports = [] {
      auto* r = new WmReports;
      QCoreApplication::instance()->installNativeEventFilter(r);
      return r;
    }();
    return *reports;
  }

  void Watch(QWidget* window, std::function<void()> reported) {
    watched_.push_back({window, std::move(reported), false});
  }

  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
    if (eventType != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    xcb_window_t window = XCB_WINDOW_NONE;
    switch (event->response_type & 0x7f) {
      case XCB_CONFIGURE_NOTIFY:
        window = reinterpret_cast<const xcb_configure_notify_event_t*>(event)->window;
        break;
      case XCB_PROPERTY_NOTIFY: {
        const auto* p = reinterpret_cast<const xcb_property_notify_event_t*>(event);
        xcb_connection_t* c = xcb::QtConnection();
        if (c != nullptr && (p->atom == xcb::Atom(c, "_NET_FRAME_EXTENTS") ||
                             p->atom == xcb::Atom(c, "_NET_WM_STATE") ||
                             p->atom == xcb::Atom(c, "WM_STATE")))
          window = p->window;
        break;
      }
      default:
        return false;
    }
    if (window != XCB_WINDOW_NONE) Report(window);
    return false;  // Qt takes every event in as well
  }

 private:
  struct Watched {
    QPointer<QWidget> window;
    std::function<void()> reported;
    bool pending;
  };

  void Report(xcb_window_t id) {
    std::erase_if(watched_, [](const Watched& w) { return w.window.isNull(); });
    for (Watched& w : watched_) {
      if (w.pending || !w.window->testAttribute(Qt::WA_WState_Created) ||
          static_cast<xcb_window_t>(w.window->winId()) != id)
        continue;
      w.pending = true;
      // Queued: Qt takes the report in first, and the reports that came
      // with it are in by the call.
      QMetaObject::invokeMethod(
          w.window,
          [this, window = w.window] {
            // By index, with the call copied: a call may watch another window.
            for (std::size_t i = 0; i < watched_.size(); ++i) {
              if (watched_[i].window != window) continue;
              watched_[i].pending = false;
              const std::function<void()> reported = watched_[i].reported;
              reported();
            }
          },
          Qt::QueuedConnection);
    }
  }

  std::vector<Watched> watched_;
};

}  // namespace

FrameAnswer AskFrameBeforeShow(QWidget* window) {
  xcb_connection_t* c = xcb::QtConnection();
  if (c == nullptr || window == nullptr || !window->isWindow()) return FrameAnswer::Later;
  const xcb_window_t root = RootOf(c);
  if (!WindowManagerRuns(c, root)) return FrameAnswer::NoWindowManager;
  const auto w = xcb::XWindow{c, static_cast<xcb_window_t>(window->winId())};
  if (xcb::DeviceFrame(w)) return FrameAnswer::Told;
  if (!Has(AtomList(c, root, xcb::Atom(c, "_NET_SUPPORTED")),
           xcb::Atom(c, "_NET_REQUEST_FRAME_EXTENTS")))
    return FrameAnswer::Later;
  // The window must exist on the server before another connection names it.
  xcb_flush(c);
  std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
  return WaitForFrame(w.id, root) ? FrameAnswer::Told : FrameAnswer::Later;
}

std::optional<WmSnapshot> WmSnapshotOf(const QWidget* window) {
  const auto w = xcb::XWindowOf(window);
  if (!w) return std::nullopt;
  const auto frame = xcb::DeviceFrame(*w);
  if (!frame) return std::nullopt;
  const auto client = xcb::ClientOnRoot(*w);
  if (!client) return std::nullopt;
  xcb_connection_t* c = w->connection;
  const std::vector<xcb_atom_t> state = AtomList(c, w->id, xcb::Atom(c, "_NET_WM_STATE"));
  WmSnapshot s;
  if (Has(state, xcb::Atom(c, "_NET_WM_STATE_HIDDEN")) || Iconic(c, w->id))
    s.state = WmState::Minimised;
  else if (Has(state, xcb::Atom(c, "_NET_WM_STATE_MAXIMIZED_VERT")) ||
           Has(state, xcb::Atom(c, "_NET_WM_STATE_MAXIMIZED_HORZ")) ||
           Has(state, xcb::Atom(c, "_NET_WM_STATE_FULLSCREEN")))
    s.state = WmState::Maximised;
  s.client = {client->x(), client->y(), client->width(), client->height()};
  s.frameLeft = frame->left();
  s.frameTop = frame->top();
  s.frameRight = frame->right();
  s.frameBottom = frame->bottom();
  return s;
}

bool HiddenByWindowManager(const QWidget* window) {
  const auto w = xcb::XWindowOf(window);
  if (!w) return false;
  xcb_connection_t* c = w->connection;
  return Has(AtomList(c, w->id, xcb::Atom(c, "_NET_WM_STATE")),
             xcb::Atom(c, "_NET_WM_STATE_HIDDEN"));
}

bool ShownByWindowManager(const QWidget* window) {
  const auto w = xcb::XWindowOf(window);
  return w && WmStateOf(w->connection, w->id) == kNormalState && !HiddenByWindowManager(window);
}

bool WmIconic(const QWidget* window) {
  const auto w = xcb::XWindowOf(window);
  return w && Iconic(w->connection, w->id);
}

// Whether the window is unmapped; none where the server gives no answer.
std::optional<bool> Unmapped(const xcb::XWindow& w) {
  const std::unique_ptr<xcb_get_window_attributes_reply_t, FreeReply> attributes(
      xcb_get_window_attributes_reply(w.connection, xcb_get_window_attributes(w.connection, w.id),
                                      nullptr));
  if (!attributes) return std::nullopt;
  return attributes->map_state == XCB_MAP_STATE_UNMAPPED;
}

bool WmIconicUnmapped(const QWidget* window) {
  const auto w = xcb::XWindowOf(window);
  return w && Iconic(w->connection, w->id) && Unmapped(*w).value_or(false);
}

bool MapIconicAgain(const QWidget* window) {
  if (!WmIconicUnmapped(window)) return false;
  const auto w = xcb::XWindowOf(window);
  xcb_map_window(w->connection, w->id);
  xcb_flush(w->connection);
  return true;
}

std::uint32_t FrameWindowOf(const QWidget* window) {
  const auto w = xcb::XWindowOf(window);
  if (!w) return 0;
  const std::unique_ptr<xcb_query_tree_reply_t, FreeReply> tree(
      xcb_query_tree_reply(w->connection, xcb_query_tree(w->connection, w->id), nullptr));
  if (!tree || tree->parent == tree->root) return 0;
  return tree->parent;
}

bool AskToRestoreKeptMapped(const QWidget* window) {
  const auto w = xcb::XWindowOf(window);
  if (!w || !(Iconic(w->connection, w->id) || HiddenByWindowManager(window))) return false;
  if (Unmapped(*w).value_or(true)) return false;
  int screen = 0;
  xcb_connection_t* own = xcb_connect(nullptr, &screen);
  const std::unique_ptr<xcb_connection_t, void (*)(xcb_connection_t*)> closer(own, xcb_disconnect);
  if (xcb_connection_has_error(own)) return false;
  const xcb_window_t root = RootOf(own);
  const xcb_atom_t activate = xcb::Atom(own, "_NET_ACTIVE_WINDOW");
  if (!Has(AtomList(own, root, xcb::Atom(own, "_NET_SUPPORTED")), activate)) return false;
  // A window manager that guards the focus refuses an activation older than
  // the user's last input; the request the program answers is newer.
  const auto time = ServerTime(own, root);
  if (!time) return false;
  const QWindow* focus = QGuiApplication::focusWindow();
  xcb_client_message_event_t ask{};
  ask.response_type = XCB_CLIENT_MESSAGE;
  ask.format = 32;
  ask.window = w->id;
  ask.type = activate;
  ask.data.data32[0] = 1;  // asked by the application itself
  ask.data.data32[1] = *time;
  ask.data.data32[2] = focus != nullptr ? static_cast<std::uint32_t>(focus->winId()) : 0;
  // Checked: the answer comes once the server has taken the request, which a
  // connection closed at once may otherwise lose.
  const std::unique_ptr<xcb_generic_error_t, FreeReply> error(xcb_request_check(
      own,
      xcb_send_event_checked(
          own, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
          reinterpret_cast<const char*>(&ask))));
  return !error;
}

bool WindowManagerReports() { return xcb::QtConnection() != nullptr; }

bool WatchWindowManager(QWidget* window, std::function<void()> reported) {
  if (!WindowManagerReports() || window == nullptr) return false;
  WmReports::Get().Watch(window, std::move(reported));
  return true;
}

#else

FrameAnswer AskFrameBeforeShow(QWidget*) { return FrameAnswer::Later; }
bool WmIconic(const QWidget*) { return false; }
bool WmIconicUnmapped(const QWidget*) { return false; }
bool MapIconicAgain(const QWidget*) { return false; }
bool AskToRestoreKeptMapped(const QWidget*) { return false; }
std::uint32_t FrameWindowOf(const QWidget*) { return 0; }
bool WindowManagerReports() { return false; }
bool HiddenByWindowManager(const QWidget*) { return false; }
bool ShownByWindowManager(const QWidget*) { return false; }
std::optional<WmSnapshot> WmSnapshotOf(const QWidget*) { return std::nullopt; }
bool WatchWindowManager(QWidget*, std::function<void()>) { return false; }

#endif

}  // namespace platform
