#include "platform/off_screen.h"

#if defined(PN_HAVE_XCB)
#include <QApplication>
#include <QWidget>

#include "platform/xcb_window.h"
#endif

namespace platform {

void TakeWindowsOffScreenNow() {
#if defined(PN_HAVE_XCB)
  xcb_connection_t* connection = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (!w->isVisible()) continue;
    if (const auto x = xcb::XWindowOf(w)) {
      xcb_unmap_window(x->connection, x->id);
      connection = x->connection;
    }
  }
  // One flush for all: the server handles the requests in order, at once.
  if (connection != nullptr) xcb_flush(connection);
#endif
}

}  // namespace platform
