# A Wayland desktop (weston, shown in its own window on the X display). With
# an X display there as well, the program runs on X, where it can place its
# windows: its window appears on the X display and a corner move puts it in
# the corner. On Wayland alone the menu keys open their menus (at the key's
# press: the compositor refuses a pop-up menu opened on a key release).
for tool in weston compare; do
  command -v "$tool" >/dev/null || { echo "  SKIPPED - $tool is missing; scripts/deps.sh installs it"; exit 77; }
done
pn_begin wayland

# weston with its output, 800 x 600, in a window on the X display, taking
# the keys typed there; no on-screen keyboard.
printf '[core]\nidle-time=0\n[input-method]\npath=\n' >"$PN_DIR/weston.ini"
XDG_RUNTIME_DIR="$PN_DIR/runtime" weston --config="$PN_DIR/weston.ini" --socket=pn-wayland \
  --backend=x11-backend.so --width=800 --height=600 --log="$PN_DIR/weston.log" >/dev/null 2>&1 &
weston_pid=$!
PN_PIDS+=("$weston_pid")
weston_window=""
for _ in $(seq 100); do
  # (no client list at all until openbox manages a first window)
  weston_window=$(wmctrl -l 2>/dev/null | awk '/Weston Compositor/ {print $1; exit}') || true
  [ -n "$weston_window" ] && [ -S "$PN_DIR/runtime/pn-wayland" ] && break
  sleep 0.1
done
[ -n "$weston_window" ] || { pn_fail "weston did not start"; exit 1; }

# The program as a Wayland session starts it: no platform chosen.
launch_in_session() {
  (cd "$PN_DIR" && exec env -u QT_QPA_PLATFORM -u DISPLAY XDG_RUNTIME_DIR="$PN_DIR/runtime" \
    XDG_SESSION_TYPE=wayland WAYLAND_DISPLAY=pn-wayland "$@" ./pollen-note) \
    >>"$PN_DIR/program.log" 2>&1 &
  PN_PROGRAM_PID=$!
  PN_PIDS+=("$PN_PROGRAM_PID")
}

# --- Both displays -------------------------------------------------------------
launch_in_session DISPLAY="$DISPLAY"
pn_wait_main
pn_check "with both displays the window is on the X display" test -n "$PN_MAIN"
# File menu, Move, Lower right.
pn_key Escape
pn_wait_popup >/dev/null || pn_fail "Esc opened no File menu"
pn_key Down Down Down Right Down Down Down Return
# The corner's margin is 12 twips: one pixel here.
in_corner() {
  read -r x y w h <<<"$(pn_outer_geometry "$PN_MAIN")"
  [ $((x + w)) -eq $((PN_SCREEN_W - 1)) ] && [ $((y + h)) -eq $((PN_SCREEN_H - 1)) ]
}
for _ in $(seq 30); do in_corner && break; sleep 0.1; done
pn_check "the corner move puts the window in the lower right corner ($(pn_outer_geometry "$PN_MAIN"))" in_corner
pn_shot both-displays
kill "$PN_PROGRAM_PID"
wait "$PN_PROGRAM_PID" 2>/dev/null || true

# --- Wayland alone ---------------------------------------------------------------
xdotool windowactivate --sync "$weston_window"
shot() { import -window "$weston_window" "$PN_DIR/$1.png" 2>/dev/null; }
# How many pixels differ between two screenshots.
differ() { compare -metric AE "$PN_DIR/$1.png" "$PN_DIR/$2.png" null: 2>&1 | cut -d' ' -f1; }
# wait_shot NAME BASE MORE|LESS PIXELS: until the screenshot NAME differs from
# BASE in more (or fewer) pixels than given, at most 3 s.
wait_shot() {
  for _ in $(seq 30); do
    shot "$1"
    if [ "$3" = MORE ]; then [ "$(differ "$2" "$1")" -gt "$4" ] && return 0; fi
    if [ "$3" = LESS ]; then [ "$(differ "$2" "$1")" -lt "$4" ] && return 0; fi
    sleep 0.1
  done
  return 1
}
shot desktop
launch_in_session
pn_check "on Wayland alone the program shows its window" wait_shot window desktop MORE 20000
# The window has settled when two screenshots in a row differ by no more
# than the text cursor's blinking.
settled() { cp "$PN_DIR/window.png" "$PN_DIR/before.png" && shot window && [ "$(differ before window)" -lt 200 ]; }
pn_check "and its window settles" pn_poll 5 settled
# A menu is some hundred pixels across; the text cursor's blinking a few.
xdotool key --delay 120 F5
pn_check "on Wayland alone F5 opens the Time menu" wait_shot time-menu window MORE 2000
xdotool key --delay 120 Escape
pn_check "Esc closes it" wait_shot closed window LESS 2000
xdotool key --delay 120 Escape
pn_check "and Esc then opens the File menu" wait_shot file-menu window MORE 2000

# --- weston's own XWayland ----------------------------------------------------------
# A headless weston with XWayland, the desktop most like a user's: with its
# two displays the window appears on the X one. (weston's window manager
# places X windows itself and ignores every later move, whoever asks, and a
# headless weston takes no typed keys: the corner move is checked above.)
{
  kill "$PN_PROGRAM_PID" "$weston_pid"
  wait "$PN_PROGRAM_PID" "$weston_pid"
} 2>/dev/null || true
XDG_RUNTIME_DIR="$PN_DIR/runtime" weston --config="$PN_DIR/weston.ini" --socket=pn-xwayland \
  --backend=headless-backend.so --xwayland --width=1024 --height=768 \
  --log="$PN_DIR/weston-xwayland.log" >/dev/null 2>&1 &
weston_pid=$!
PN_PIDS+=("$weston_pid")
xnumber=""
for _ in $(seq 100); do
  xnumber=$(sed -n 's/.*xserver listening on display :\([0-9]*\).*/\1/p' "$PN_DIR/weston-xwayland.log" 2>/dev/null | tail -n 1) || true
  [ -n "$xnumber" ] && [ -S "$PN_DIR/runtime/pn-xwayland" ] && break
  sleep 0.1
done
if [ -z "$xnumber" ]; then
  pn_fail "weston's XWayland display did not come"
else
  (cd "$PN_DIR" && exec env -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$PN_DIR/runtime" \
    XDG_SESSION_TYPE=wayland WAYLAND_DISPLAY=pn-xwayland DISPLAY=":$xnumber" ./pollen-note) \
    >>"$PN_DIR/program.log" 2>&1 &
  PN_PROGRAM_PID=$!
  PN_PIDS+=("$PN_PROGRAM_PID")
  on_xwayland() { DISPLAY=":$xnumber" pn_wait_window "$PN_MAIN_TITLE" 10 >/dev/null; }
  pn_check "under weston with XWayland the window is on XWayland's X display" on_xwayland
fi

# weston ends with an abort when told to stop; that is not ours to report.
{
  kill "$PN_PROGRAM_PID" "$weston_pid"
  wait "$PN_PROGRAM_PID" "$weston_pid"
} 2>/dev/null || true
