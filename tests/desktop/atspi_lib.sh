# A screen reader's side of the desktop scenarios, sourced after lib.sh by
# the scenarios that read the program through AT-SPI: a D-Bus session of the
# scenario's own (dbus-run-session) with at-spi2-core's bus launcher in it,
# the program started with Qt's AT-SPI bridge on, and the client
# tests/desktop/scenarios/atspi_client.py (python3-pyatspi) to read it.

PN_ATSPI_CLIENT=(/usr/bin/python3 "$PN_ROOT/tests/desktop/scenarios/atspi_client.py")

# pn_atspi_start: after pn_begin. Every process it starts is stopped with the
# scenario's own; the session ends when its placeholder command is stopped.
pn_atspi_start() {
  local dir="$PN_DIR/atspi"
  mkdir -p "$dir"
  dbus-run-session -- sh -c 'echo $$ >"$1/holder"; echo "$DBUS_SESSION_BUS_ADDRESS" >"$1/bus.tmp"
    mv "$1/bus.tmp" "$1/bus"; exec sleep 600' _ "$dir" >"$dir/dbus.log" 2>&1 &
  local _
  for _ in $(seq 100); do [ -s "$dir/bus" ] && break; sleep 0.1; done
  [ -s "$dir/bus" ] || { pn_fail "no D-Bus session started"; exit 1; }
  # The placeholder, not dbus-run-session itself, is stopped: dbus-run-session
  # then ends its bus and itself (stopped first, it would leave the bus).
  PN_PIDS+=("$(cat "$dir/holder")")
  DBUS_SESSION_BUS_ADDRESS=$(cat "$dir/bus")
  export DBUS_SESSION_BUS_ADDRESS
  /usr/libexec/at-spi-bus-launcher --launch-immediately >"$dir/launcher.log" 2>&1 &
  PN_PIDS+=("$!")
  # Qt's bridge speaks whether or not a screen reader has said it runs.
  export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
  # Asked only whether the launcher has taken its name: a question to the
  # name itself would have D-Bus start a second launcher.
  for _ in $(seq 100); do
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
      org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q 'boolean true' &&
      return 0
    sleep 0.1
  done
  pn_fail "at-spi2-core's bus did not start"
  exit 1
}

# pn_atspi COMMAND ARGS...: the client (see atspi_client.py).
pn_atspi() { "${PN_ATSPI_CLIENT[@]}" "$@"; }

# pn_atspi_check TITLE <ROWS: the window reads exactly ROWS (role TAB name).
pn_atspi_check() {
  local title=$1 out
  if out=$(pn_atspi check "$title" 2>&1); then return 0; fi
  printf '%s\n' "$out" >&2
  return 1
}

# pn_atspi_menu OUT COMMAND...: runs COMMAND (keys that open a pop-up menu
# and move to its first item) while the client listens, and writes the
# captions of that menu's items into OUT, one a line; false if none came.
pn_atspi_menu() {
  local out=$1 ready="$PN_DIR/atspi/menu-ready"
  shift
  rm -f "$ready"
  pn_atspi menu "$ready" >"$out" &
  local listener=$!
  local _
  for _ in $(seq 100); do [ -e "$ready" ] && break; sleep 0.1; done
  "$@"
  wait "$listener"
}
