# Functions for the real-desktop scenarios: the built program under a private
# X server (Xvfb) with a window manager (openbox, or the one PN_WM names), driven with xdotool and
# wmctrl, checked by the windows' real geometry and the bytes of PN014.sav.
#
# Adding a scenario
#   Write tests/desktop/scenarios/<name>.sh; run.sh runs every file there, each
#   in a bash process of its own that has sourced this file with
#   `set -euo pipefail`. A scenario
#     1. calls `pn_begin <name> [given PN014.sav]`: a private X server with
#        openbox, and the folder build/desktop/<name>/ holding its own copy of
#        build/test/pollen-note (PN_BUILD=other/folder: that one) and of the given settings file (none: the
#        program starts without one, unless the scenario writes one into
#        "$PN_DIR/PN014.sav" with pn_write_settings);
#     2. starts the program with `pn_start` (the main window's id is then in
#        PN_MAIN) and drives it with pn_key, pn_click, wmctrl and xdotool;
#     3. checks with pn_check, pn_expect_eq and pn_expect_geometry; a failed
#        check is printed, a screenshot of it is kept, and the scenario goes on;
#     4. simply ends. On exit, however it exits, every process it started is
#        stopped; its status is 0 when every check held and 1 otherwise.
#   Keep a scenario to a few seconds: wait for a condition (pn_wait_*, or
#   pn_poll with a check of your own), never for a fixed time; to show that
#   something does not happen, look for it at every poll a while (pn_stays).
#   Everything the scenario starts measures text in the suite's own fonts
#   (pn_pin_fonts), whatever fonts the machine has.
#   `tests/desktop/run.sh <name>...` runs only the scenarios named.
#
# The screen is 1024 x 768 pixels at 96 dots per inch, so 15 twips per pixel.
# Positions and sizes given to and returned by these functions are in pixels
# of the screen; outer geometry includes the window manager's frame.

PN_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
PN_PROGRAM="$PN_ROOT/${PN_BUILD:-build/test}/pollen-note"
PN_SCREEN_W=1024
PN_SCREEN_H=768
PN_MAIN_TITLE='Pollen-Note (Page.1/20)'

PN_PIDS=()        # processes to stop on exit, in the order they were started
PN_FAILURES=0
PN_DIR=""         # the scenario folder
PN_PROGRAM_PID=""
PN_MAIN=""        # the main window's X id

# --- Waiting -----------------------------------------------------------------

# The clock in microseconds, and SECONDS (whole or with a fraction) in them.
pn_now_us() { echo "${EPOCHREALTIME/./}"; }
pn_us() { awk -v s="$1" 'BEGIN { printf "%d", s * 1000000 }'; }

# pn_poll SECONDS COMMAND...: runs COMMAND every tenth of a second until it
# succeeds (true) or SECONDS of the clock have passed (false). What COMMAND
# prints on its successful run is printed. The deadline is the clock's, not a
# count of tries, so a slow machine does not stretch it.
pn_poll() {
  local end
  end=$(($(pn_now_us) + $(pn_us "$1")))
  shift
  while :; do
    "$@" && return 0
    [ "$(pn_now_us)" -lt "$end" ] || return 1
    sleep 0.1
  done
}

# pn_stays SECONDS COMMAND...: COMMAND holds at every poll for SECONDS: for
# showing that something does not happen (a menu that must not open, a window
# that must stay). Wait for the state the last input leads to first, so the
# time counts from there.
pn_stays() {
  local end
  end=$(($(pn_now_us) + $(pn_us "$1")))
  shift
  while :; do
    "$@" >/dev/null || return 1
    [ "$(pn_now_us)" -lt "$end" ] || return 0
    sleep 0.1
  done
}

# --- Start and clean-up ------------------------------------------------------

# Stops every process the scenario started, newest first, and waits for them.
pn_cleanup() {
  local i pid
  for ((i = ${#PN_PIDS[@]} - 1; i >= 0; i--)); do
    pid=${PN_PIDS[i]}
    kill "$pid" 2>/dev/null || true
  done
  for pid in "${PN_PIDS[@]}"; do
    for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  PN_PIDS=()
}

pn_on_exit() {
  local status=$?
  pn_cleanup
  if [ "$status" -eq 77 ]; then exit 77; fi
  if [ "$status" -ne 0 ]; then
    echo "  FAIL - the scenario stopped early (exit status $status)"
    exit 1
  fi
  [ "$PN_FAILURES" -eq 0 ] || exit 1
  exit 0
}

# Starts Xvfb on a display number it picks itself (-displayfd, so it never
# takes one another X server holds), then the window manager (PN_WM), and
# waits until it manages windows. Returns 1 with the reason on stderr when no X server starts.
# PN_DESKTOP_DISPLAY (for example ":85") pins the display number instead.
pn_desktop_start() {
  local dir=$1
  : >"$dir/display"
  Xvfb ${PN_DESKTOP_DISPLAY:-} -displayfd 9 -screen 0 "${PN_SCREEN_W}x${PN_SCREEN_H}x24" \
    -dpi 96 -nolisten tcp -noreset 9>"$dir/display" >"$dir/xvfb.log" 2>&1 &
  local xpid=$!
  PN_PIDS+=("$xpid")
  local n=""
  for _ in $(seq 100); do
    n=$(tr -dc '0-9' <"$dir/display")
    [ -n "$n" ] && grep -q $'\n' "$dir/display" && break
    if ! kill -0 "$xpid" 2>/dev/null; then
      echo "Xvfb did not start: $(grep -m 1 -E '[A-Za-z]{3}' "$dir/xvfb.log" | sed 's/^(EE) //')" >&2
      return 1
    fi
    sleep 0.1
  done
  if [ -z "$n" ]; then
    echo "Xvfb did not report a display within 10 s" >&2
    return 1
  fi
  export DISPLAY=":$n"
  pn_wm_launch "$dir" || return 1
  # Out of the way: a pointer resting on a button would show its tooltip.
  xdotool mousemove 0 0
}

# --- The window manager ------------------------------------------------------

# PN_WM names the window manager every scenario runs under: openbox (the
# default), xfwm4, kwin_x11 or mutter. Each starts with its built-in settings
# only (nothing of the user's), without compositing where it can run without
# (mutter on X11 always composites), and with a message bus of its own where
# it wants one.
PN_WM=${PN_WM:-openbox}

# The name the window manager gives itself on its check window.
pn_wm_name() {
  case $PN_WM in
    openbox) echo Openbox ;;
    xfwm4) echo Xfwm4 ;;
    kwin_x11) echo KWin ;;
    mutter) echo Mutter ;;
    *) return 1 ;;
  esac
}

# What a scenario's folder name carries when it runs under another window
# manager than openbox ("-kwin_x11"), so that each keeps its own evidence.
pn_wm_suffix() { [ "$PN_WM" = openbox ] || echo "-$PN_WM"; }

# True when the window manager PN_WM names manages the screen (the root
# window may still name a previous manager's check window).
pn_wm_ready() {
  local check
  check=$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | sed -n 's/.*window id # //p')
  [ -n "$check" ] && xprop -id "$check" _NET_WM_NAME 2>/dev/null | grep -q "\"$(pn_wm_name)\""
}

# pn_wm_launch DIR: starts PN_WM on DISPLAY, its files under DIR, and waits
# up to 15 s until it manages windows. Returns 1 with the reason on stderr.
pn_wm_launch() {
  local dir=$1 log="$1/$PN_WM.log"
  pn_wm_name >/dev/null || { echo "PN_WM=$PN_WM: not a window manager the suite knows" >&2; return 1; }
  command -v "$PN_WM" >/dev/null || { echo "$PN_WM is missing; scripts/deps.sh installs it" >&2; return 1; }
  mkdir -p "$dir/wm-config" "$dir/wm-cache" "$dir/wm-data" "$dir/wm-runtime"
  chmod 700 "$dir/wm-runtime"
  local env=(XDG_CONFIG_HOME="$dir/wm-config" XDG_CACHE_HOME="$dir/wm-cache"
    XDG_DATA_HOME="$dir/wm-data" XDG_RUNTIME_DIR="$dir/wm-runtime")
  # With a bus of its own, the window manager's id comes through a file:
  # stopping it then ends dbus-run-session, which stops its bus.
  local bus=(dbus-run-session -- sh -c 'echo $$ >"$0"; exec "$@"' "$dir/wm.pid")
  rm -f "$dir/wm.pid"
  case $PN_WM in
    openbox) env "${env[@]}" openbox --sm-disable >>"$log" 2>&1 & ;;
    xfwm4) env "${env[@]}" xfwm4 --replace --compositor=off --sm-client-disable >>"$log" 2>&1 & ;;
    kwin_x11)
      # KWIN_COMPOSE=N and the setting: no compositing.
      printf '[Compositing]\nEnabled=false\n' >"$dir/wm-config/kwinrc"
      env "${env[@]}" KWIN_COMPOSE=N "${bus[@]}" kwin_x11 --replace >>"$log" 2>&1 &
      ;;
    mutter)
      env "${env[@]}" GSETTINGS_BACKEND=memory "${bus[@]}" \
        mutter --x11 --replace --sm-disable >>"$log" 2>&1 &
      ;;
  esac
  local pid=$!
  case $PN_WM in
    kwin_x11 | mutter)
      pn_poll 5 test -s "$dir/wm.pid" || { echo "$PN_WM did not start" >&2; return 1; }
      pid=$(cat "$dir/wm.pid")
      ;;
  esac
  PN_PIDS+=("$pid")
  if ! pn_poll 15 pn_wm_ready; then
    echo "$PN_WM did not start managing windows within 15 s: $(tail -n 1 "$log")" >&2
    return 1
  fi
}

# Starts the window manager again, as pn_begin does, once the one before it
# has gone (stopped by the scenario, or gone with its session manager), and
# waits until it manages windows.
pn_wm_again() { pn_wm_launch "$PN_DIR" 2>&1; }

# pn_wm_pids: the window manager processes the scenario started (for a
# scenario that stops the window manager itself).
pn_wm_pids() {
  local pid
  for pid in "${PN_PIDS[@]}"; do
    case $(cat "/proc/$pid/comm" 2>/dev/null) in
      openbox | xfwm4 | kwin_x11 | mutter) echo "$pid" ;;
    esac
  done
}

# pn_begin NAME [GIVEN_SAV]: the scenario's folder with its own program copy
# and settings file, and a private desktop. Exits 77 when no X server starts.
pn_begin() {
  local name=$1 given=${2:-}
  trap pn_on_exit EXIT
  trap 'exit 143' TERM INT
  PN_DIR="$PN_ROOT/build/desktop/$name$(pn_wm_suffix)"
  rm -rf "$PN_DIR"
  mkdir -p "$PN_DIR/runtime"
  chmod 700 "$PN_DIR/runtime"
  cp "$PN_PROGRAM" "$PN_DIR/pollen-note"
  if [ -n "$given" ]; then cp "$given" "$PN_DIR/PN014.sav"; fi
  if [ -f "$PN_DIR/PN014.sav" ]; then cp "$PN_DIR/PN014.sav" "$PN_DIR/given.sav"; fi
  pn_pin_fonts
  if ! pn_desktop_start "$PN_DIR"; then exit 77; fi
}

# The suite's own fonts for everything the scenario starts (the program, the
# window manager's titles): sizes measured from text are then the same
# whatever fonts the machine or the user has. The configuration and its cache
# are shared by the scenarios, in build/desktop/fontconfig/.
pn_pin_fonts() {
  local dir="$PN_ROOT/build/desktop/fontconfig"
  bash "$PN_ROOT/tests/support/fonts_conf.sh" "$dir/fonts.conf" "$dir/cache"
  export FONTCONFIG_FILE="$dir/fonts.conf"
}

# --- The program -------------------------------------------------------------

# Starts the scenario's copy of the program, without waiting for a window
# (a question at the start comes before the main window).
pn_launch() {
  # On the X server, whatever platform the offscreen tests around have set.
  (cd "$PN_DIR" && exec env QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$PN_DIR/runtime" ./pollen-note) \
    >>"$PN_DIR/program.log" 2>&1 &
  PN_PROGRAM_PID=$!
  PN_PIDS+=("$PN_PROGRAM_PID")
}

# Waits until the window manager manages the main window (shown, minimised
# or maximised); its id is then in PN_MAIN.
pn_wait_main() {
  PN_MAIN=$(pn_wait_window "$PN_MAIN_TITLE") || {
    echo "  FAIL - the main window did not appear"
    exit 1
  }
}

# Starts the scenario's copy of the program and waits for its main window.
pn_start() {
  pn_launch
  pn_wait_main
}

# True while the program runs.
pn_running() { [ -n "$PN_PROGRAM_PID" ] && kill -0 "$PN_PROGRAM_PID" 2>/dev/null; }

# Waits up to SECONDS (default 5) for the program to end; false if it runs on.
# Its exit status is then in PN_EXIT_STATUS.
PN_EXIT_STATUS=""
pn_wait_exit() {
  pn_poll "${1:-5}" eval '! pn_running' || return 1
  PN_EXIT_STATUS=0
  wait "$PN_PROGRAM_PID" 2>/dev/null || PN_EXIT_STATUS=$?
  # Reaped: its number may be another process's by the clean-up.
  local kept=() pid
  for pid in "${PN_PIDS[@]}"; do [ "$pid" = "$PN_PROGRAM_PID" ] || kept+=("$pid"); done
  PN_PIDS=("${kept[@]}")
  return 0
}

# --- Windows -----------------------------------------------------------------

pn_regex_escape() { printf '%s' "$1" | sed 's/[][\.*^$()+?{}|]/\\&/g'; }

# The ids of the windows titled exactly TITLE that the window manager manages
# (they carry WM_STATE: normal or minimised).
pn_windows() {
  local w
  for w in $(xdotool search --name "^$(pn_regex_escape "$1")\$" 2>/dev/null); do
    xprop -id "$w" WM_STATE 2>/dev/null | grep -q 'window state' && echo "$w"
  done
  return 0
}

# The id of the first managed window titled exactly TITLE; false if none.
pn_first_window() {
  local w
  w=$(pn_windows "$1" | head -n 1)
  [ -n "$w" ] && echo "$w"
}
pn_no_window() { [ -z "$(pn_windows "$1")" ]; }
pn_has_focus() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]; }

# pn_wait_window TITLE [SECONDS]: prints the id of the first managed window
# titled TITLE, waiting up to SECONDS (default 10); false if none came.
pn_wait_window() { pn_poll "${2:-10}" pn_first_window "$1"; }

# pn_wait_gone TITLE [SECONDS]: waits up to SECONDS (default 10) until no
# managed window is titled TITLE.
pn_wait_gone() { pn_poll "${2:-10}" pn_no_window "$1"; }

# pn_wait_focus WINDOW [SECONDS]: waits up to SECONDS (default 10) until
# WINDOW has the input focus. A window is managed a moment before the window
# manager gives it the focus, and a key sent in between goes elsewhere.
pn_wait_focus() { pn_poll "${2:-10}" pn_has_focus "$1"; }

# "Normal" or "Iconic", from the window manager's WM_STATE.
pn_wm_state() { xprop -id "$1" WM_STATE | sed -n 's/.*window state: //p'; }

# The visible pop-up windows of the program (menus, tooltips): override-
# redirect windows, one "id x y w h" line each.
pn_popups() {
  local w info
  for w in $(xdotool search --onlyvisible --class '^pollen-note$' 2>/dev/null); do
    info=$(xwininfo -id "$w")
    grep -q 'Override Redirect State: yes' <<<"$info" || continue
    echo "$w $(awk -F: '/Absolute upper-left X/ {x=$2} /Absolute upper-left Y/ {y=$2}
      /^ *Width/ {w=$2} /^ *Height/ {h=$2} END {print x+0, y+0, w+0, h+0}' <<<"$info")"
  done
  return 0
}

pn_first_popup() {
  local p
  p=$(pn_popups | head -n 1)
  [ -n "$p" ] && echo "$p"
}
pn_no_popup() { [ -z "$(pn_popups)" ]; }

# pn_wait_popup [SECONDS]: prints "id x y w h" of a visible pop-up, waiting up
# to SECONDS (default 5); false if none came.
pn_wait_popup() { pn_poll "${1:-5}" pn_first_popup; }

# pn_wait_no_popup [SECONDS]: waits up to SECONDS (default 5) until no pop-up
# of the program is visible.
pn_wait_no_popup() { pn_poll "${1:-5}" pn_no_popup; }

# The window manager's own open menu (openbox's, from a click on the
# desktop: a top-level pop-up menu window of no program), as "id x y w h";
# false if none is open.
pn_wm_menu() {
  local w info
  for w in $(xwininfo -root -children | awk '/^ +0x/ {print $1}'); do
    xprop -id "$w" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q POPUP_MENU || continue
    xprop -id "$w" WM_CLASS 2>/dev/null | grep -q 'not found' || continue
    info=$(xwininfo -id "$w")
    grep -q 'Map State: IsViewable' <<<"$info" || continue
    echo "$w $(awk -F: '/Absolute upper-left X/ {x=$2} /Absolute upper-left Y/ {y=$2}
      /^ *Width/ {w=$2} /^ *Height/ {h=$2} END {print x+0, y+0, w+0, h+0}' <<<"$info")"
    return 0
  done
  return 1
}

# The outer rectangle "x y w h" of window WID, the window manager's frame
# (_NET_FRAME_EXTENTS) included.
pn_outer_geometry() {
  local info extents l=0 r=0 t=0 b=0
  info=$(xwininfo -id "$1")
  extents=$(xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/.*= *//p' | tr -d ' ')
  if [ -n "$extents" ]; then IFS=, read -r l r t b <<<"$extents"; fi
  awk -F: -v l="$l" -v r="$r" -v t="$t" -v b="$b" '
    /Absolute upper-left X/ {x=$2} /Absolute upper-left Y/ {y=$2}
    /^ *Width/ {w=$2} /^ *Height/ {h=$2}
    END {print x-l, y-t, w+l+r, h+t+b}' <<<"$info"
}

# The frame the window manager has told for window WID (_NET_FRAME_EXTENTS)
# as "left right top bottom", waiting up to 5 s for it; false if none came.
pn_frame_extents() {
  local e
  e=$(pn_poll 5 eval "xprop -id '$1' _NET_FRAME_EXTENTS | sed -n 's/.*= *//p' | grep .") || return 1
  tr -d ' ' <<<"$e" | tr ',' ' '
}

# pn_wait_geometry WID "x y w h" [SECONDS]: waits up to SECONDS (default 5)
# for the outer rectangle to be the one given; prints the last one seen.
pn_wait_geometry() {
  local end g=""
  end=$(($(pn_now_us) + $(pn_us "${3:-5}")))
  while :; do
    g=$(pn_outer_geometry "$1")
    [ "$g" = "$2" ] && break
    [ "$(pn_now_us)" -lt "$end" ] || break
    sleep 0.1
  done
  echo "$g"
}

# pn_wait_settled WID [SECONDS]: waits up to SECONDS (default 5) until the
# outer rectangle reads the same at three polls in a row (a move or a resize
# has come to its end); prints it. False if it was still changing.
pn_wait_settled() {
  local end g last="" same=0
  end=$(($(pn_now_us) + $(pn_us "${2:-5}")))
  while :; do
    g=$(pn_outer_geometry "$1")
    if [ "$g" = "$last" ]; then same=$((same + 1)); else same=0 last=$g; fi
    if [ "$same" -ge 2 ]; then
      echo "$g"
      return 0
    fi
    if [ "$(pn_now_us)" -ge "$end" ]; then
      echo "$g"
      return 1
    fi
    sleep 0.1
  done
}

pn_in_state() { [ "$(pn_wm_state "$1")" = "$2" ]; }
pn_viewable() { xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'; }
pn_unviewable() { ! pn_viewable "$1"; }
# On the screen: mapped, in the normal state and not hidden by the window
# manager (_NET_WM_STATE_HIDDEN). A window manager that keeps minimised
# windows mapped (mutter) hides only their frames, so the map state alone
# does not tell.
pn_shows() {
  pn_viewable "$1" && pn_in_state "$1" Normal &&
    ! xprop -id "$1" _NET_WM_STATE 2>/dev/null | grep -q _NET_WM_STATE_HIDDEN
}
pn_not_shown() { ! pn_shows "$1"; }

# pn_wait_state WID Normal|Iconic [SECONDS]: waits up to SECONDS (default 5)
# for the window manager's state.
pn_wait_state() { pn_poll "${3:-5}" pn_in_state "$1" "$2"; }

# --- Input -------------------------------------------------------------------

# Presses and releases each key in turn (xdotool key names: F8, Escape, x).
pn_key() { xdotool key --delay 80 "$@"; }

# pn_click X Y [BUTTON]: moves the pointer to the screen position and clicks
# BUTTON (1 left, 3 right; default 1).
pn_click() {
  xdotool mousemove --sync "$1" "$2" click "${3:-1}"
  # Back out of the way of tooltips.
  xdotool mousemove 0 0
}

# pn_drag WID DX DY: drags window WID by the middle of its title bar, as a
# user does, DX and DY pixels; waits until the outer rectangle has moved.
pn_drag() {
  local x y w h top before wid=$1
  before=$(pn_outer_geometry "$1")
  read -r x y w h <<<"$before"
  top=$(xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/.*= *//p' | tr -d ' ' | cut -d, -f3)
  local gx=$((x + w / 2)) gy=$((y + ${top:-0} / 2))
  xdotool mousemove --sync "$gx" "$gy" mousedown 1
  # In steps, as a hand moves: the window manager starts a move only after
  # the pointer has gone a few pixels.
  xdotool mousemove --sync $((gx + $2 / 2)) $((gy + $3 / 2))
  # A busy window manager may start the move only once the pointer has
  # stopped, from where it stands then, and a release with no motion after
  # that moves nothing: the pointer stirs by the drop point until the window
  # follows it, 5 s at most (a window manager that moves only an outline
  # moves the window at the release), and the button is let go there.
  local end=$(($(pn_now_us) + 5000000)) n=0
  while :; do
    xdotool mousemove --sync $((gx + $2 - n % 2)) $((gy + $3))
    n=$((n + 1))
    [ "$(pn_outer_geometry "$wid")" != "$before" ] || [ "$(pn_now_us)" -ge "$end" ] && break
    sleep 0.1
  done
  xdotool mousemove $((gx + $2)) $((gy + $3)) mouseup 1
  xdotool mousemove 0 0
  pn_poll 5 eval '[ "$(pn_outer_geometry "$wid")" != "$before" ]'
}

# --- Evidence ----------------------------------------------------------------

# pn_shot NAME: a screenshot of the whole screen, build/desktop/<scenario>/NAME.png.
pn_shot() { import -window root "$PN_DIR/$1.png" 2>/dev/null || true; }

# --- Checks ------------------------------------------------------------------

pn_fail() {
  PN_FAILURES=$((PN_FAILURES + 1))
  echo "  FAIL - $1"
  pn_shot "failure-$PN_FAILURES"
}

# pn_check DESCRIPTION COMMAND...: the check holds when COMMAND succeeds.
pn_check() {
  local what=$1
  shift
  if "$@" >/dev/null; then echo "  ok - $what"; else pn_fail "$what"; fi
}

# pn_expect_eq DESCRIPTION EXPECTED ACTUAL
pn_expect_eq() {
  if [ "$2" = "$3" ]; then
    echo "  ok - $1"
  else
    pn_fail "$1: expected '$2', got '$3'"
  fi
}

# pn_expect_geometry DESCRIPTION WID "x y w h": the outer rectangle, frame
# included, becomes the one given (within 3 s).
pn_expect_geometry() { pn_expect_eq "$1" "$3" "$(pn_wait_geometry "$2" "$3")"; }

# --- The settings file -------------------------------------------------------

# Little-endian bytes of an integer, as printf escapes: pn_le VALUE BYTES.
pn_le() {
  local v=$1 n=$2 i out=""
  for ((i = 0; i < n; i++)); do
    out+=$(printf '\\x%02x' $(((v >> (8 * i)) & 255)))
  done
  printf '%s' "$out"
}

# pn_write_settings FILE LEFT TOP WIDTH HEIGHT SCREEN_W SCREEN_H START_MODE
# [CLD_LEFT CLD_TOP CLD_OPEN]: a record with the main window's geometry in
# twips, the screen size at the save, the start mode and, if given, the
# calendar's place in twips and whether it is open; everything else 0 or
# empty (start-up defaults).
pn_write_settings() {
  local file=$1 bytes="" v i
  for v in "$2" "$3" "$4" "$5" "$6" "$7" "${9:-0}" "${10:-0}" 1; do bytes+=$(pn_le "$v" 4); done
  bytes+=$(pn_le 0 2)                           # TextFontName, empty
  for i in 1 2 3 4; do bytes+=$(pn_le 0 2); done  # size, bold, italic, label size
  bytes+=$(pn_le "$8" 1)$(pn_le "${11:-0}" 1)   # StartMode, CldOpen
  for i in $(seq 44); do bytes+=$(pn_le 0 2); done  # pages, styles, stamps
  printf '%b' "$bytes" >"$file"
  # The scenario's own file: what pn_settings_unchanged compares with.
  if [ "$file" = "$PN_DIR/PN014.sav" ]; then cp "$file" "$PN_DIR/given.sav"; fi
}

# pn_settings_int32 OFFSET / pn_settings_byte OFFSET: a number of the
# scenario's PN014.sav.
pn_settings_int32() { od -An -t d4 -j "$1" -N 4 "$PN_DIR/PN014.sav" | tr -d ' '; }
pn_settings_byte() { od -An -t u1 -j "$1" -N 1 "$PN_DIR/PN014.sav" | tr -d ' '; }

# The main window's four saved numbers "left top width height", in twips.
pn_settings_geometry() {
  echo "$(pn_settings_int32 0) $(pn_settings_int32 4) $(pn_settings_int32 8) $(pn_settings_int32 12)"
}

# True when PN014.sav holds exactly the bytes it was given (pn_begin's copy,
# or given.sav written by the scenario itself).
pn_settings_unchanged() { cmp -s "$PN_DIR/given.sav" "$PN_DIR/PN014.sav"; }

# Ends the program through the File menu (Esc, "End(&X)") and the save
# question, answered with OK; waits for the program to end.
pn_end_with_save() {
  pn_key Escape
  pn_wait_popup >/dev/null || return 1
  pn_key x
  local question
  question=$(pn_wait_window 'P-Note (Save)') || return 1
  pn_wait_focus "$question" || return 1
  pn_key Return
  pn_wait_exit 5
}
