#include "platform/minimise_requests.h"

#include <QWidget>

#if defined(PN_HAVE_XCB)
#include <QSocketNotifier>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "platform/xcb_window.h"
#endif

namespace platform {

#if defined(PN_HAVE_XCB)
namespace {

struct Listener {
  std::unique_ptr<xcb_connection_t, void (*)(xcb_connection_t*)> connection{nullptr,
                                                                            xcb_disconnect};
  xcb_atom_t changeState = XCB_ATOM_NONE;
  xcb_window_t asked = XCB_WINDOW_NONE;
  std::chrono::steady_clock::time_point askedAt;
  std::unique_ptr<QSocketNotifier> notifier;
};

// A request older than this has been refused or answered: a window manager
// acts on one at once.
constexpr std::chrono::milliseconds kRequestLife{1000};

Listener& Get() {
  static Listener listener;
  return listener;
}

// Reads what has come on the listening connection; keeps the window of the
// last request to minimise.
void Drain(Listener& l) {
  while (xcb_generic_event_t* event = xcb_poll_for_event(l.connection.get())) {
    if ((event->response_type & 0x7f) == XCB_CLIENT_MESSAGE) {
      const auto* m = reinterpret_cast<const xcb_client_message_event_t*>(event);
      constexpr std::uint32_t kIconicState = 3;
      if (m->type == l.changeState && m->format == 32 && m->data.data32[0] == kIconicState) {
        l.asked = m->window;
        l.askedAt = std::chrono::steady_clock::now();
      }
    }
    std::free(event);
  }
}

}  // namespace

bool ListenForMinimiseRequests() {
  Listener& l = Get();
  if (l.connection) return true;
  if (xcb::QtConnection() == nullptr) return false;
  int screenNumber = 0;
  l.connection.reset(xcb_connect(nullptr, &screenNumber));
  xcb_connection_t* c = l.connection.get();
  if (xcb_connection_has_error(c)) {
    l.connection.reset();
    return false;
  }
  l.changeState = xcb::Atom(c, "WM_CHANGE_STATE");
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
  if (screen == nullptr) return false;
  // Such requests go to the root window for the window manager, which takes
  // them by redirection; any other client may still see them.
  const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  xcb_change_window_attributes(c, screen->root, XCB_CW_EVENT_MASK, &mask);
  xcb_flush(c);
  // Read as it comes, so that each request is timed when it came.
  l.notifier = std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(c),
                                                 QSocketNotifier::Read);
  QObject::connect(l.notifier.get(), &QSocketNotifier::activated, [] { Drain(Get()); });
  return true;
}

std::optional<int> TakeMinimiseRequest(const QWidget* first, const QWidget* second) {
  Listener& l = Get();
  if (!l.connection) return std::nullopt;
  Drain(l);
  const xcb_window_t asked = l.asked;
  l.asked = XCB_WINDOW_NONE;
  if (asked == XCB_WINDOW_NONE || std::chrono::steady_clock::now() - l.askedAt > kRequestLife)
    return std::nullopt;
  const QWidget* windows[2] = {first, second};
  for (int i = 0; i < 2; ++i) {
    const auto w = xcb::XWindowOf(windows[i]);
    if (w && w->id == asked) return i;
  }
  return std::nullopt;
}

#else

bool ListenForMinimiseRequests() { return false; }
std::optional<int> TakeMinimiseRequest(const QWidget*, const QWidget*) { return std::nullopt; }

#endif

}  // namespace platform
