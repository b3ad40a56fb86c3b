# All Copy answered with Cancel leaves another program's clipboard as it
# was: that program still owns CLIPBOARD (its xclip keeps running, as it does
# only while it owns it) and the clipboard gives its text, Japanese included,
# three times over; OK then does copy the page (and the other program's
# xclip ends). Under openbox, then under mutter (mutter --x11, which keeps a
# copy of every clipboard text of its own and takes CLIPBOARD over when its
# owner ends, without a CLIPBOARD_MANAGER selection): there also after the
# other program has ended, with the text served from mutter's copy.
pn_begin all_copy_cancel

clip() { xclip -o -selection clipboard 2>/dev/null; }
clip_is() { [ "$(clip)" = "$1" ]; }
OTHER_PID=""
# Another program's clipboard: xclip in the foreground, serving TEXT until
# another client takes CLIPBOARD.
offer() {
  printf '%s' "$1" | xclip -quiet -selection clipboard -i >/dev/null 2>&1 &
  OTHER_PID=$!
  PN_PIDS+=("$OTHER_PID")
  pn_poll 5 clip_is "$1"
}
other_owns() { kill -0 "$OTHER_PID" 2>/dev/null; }
other_gone() { ! other_owns; }

# Edit > All Copy(&A), and the question's answer: Cancel or OK.
all_copy() {
  local question
  pn_key F7
  pn_wait_popup >/dev/null || return 1
  pn_key a
  question=$(pn_wait_window 'P-Note (Copy)') || return 1
  pn_wait_focus "$question" || return 1
  if [ "$1" = cancel ]; then pn_key Tab space; else pn_key Return; fi
  pn_wait_gone 'P-Note (Copy)'
}

# mutter in place of openbox, with a session bus and a home of its own.
start_mutter() {
  mkdir -p "$PN_DIR/home" "$PN_DIR/mutter-config" "$PN_DIR/mutter-data" "$PN_DIR/mutter-cache"
  HOME="$PN_DIR/home" XDG_CONFIG_HOME="$PN_DIR/mutter-config" XDG_DATA_HOME="$PN_DIR/mutter-data" \
    XDG_CACHE_HOME="$PN_DIR/mutter-cache" \
    dbus-run-session -- mutter --x11 --replace --sm-disable >"$PN_DIR/mutter.log" 2>&1 &
  local session=$!
  PN_PIDS+=("$session")
  managed_by_mutter() {
    local check
    check=$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | sed -n 's/.*window id # //p')
    [ -n "$check" ] && xprop -id "$check" _NET_WM_NAME 2>/dev/null | grep -qi mutter
  }
  pn_poll 15 managed_by_mutter || return 1
  # The session's bus and mutter itself are stopped by their own numbers: a
  # stopped dbus-run-session leaves its bus running.
  local child
  for child in $(children_of "$session"); do PN_PIDS+=("$child"); done
}

# The processes whose parent is PID, from /proc.
children_of() {
  local d stat ppid
  for d in /proc/[0-9]*; do
    stat=$(cat "$d/stat" 2>/dev/null) || continue
    read -r _ ppid _ <<<"${stat##*) }"
    if [ "$ppid" = "$1" ]; then echo "${d#/proc/}"; fi
  done
  return 0
}

run_cases() {
  local wm=$1 i
  pn_start
  pn_wait_state "$PN_MAIN" Normal
  pn_wait_focus "$PN_MAIN"
  xdotool type --delay 10 "page under $wm"
  local other="日本語の「クリップボード」 of another program under $wm"
  offer "$other" || pn_fail "$wm: the other program's text did not reach the clipboard"
  for i in 1 2 3; do
    all_copy cancel || pn_fail "$wm, round $i: All Copy's question did not open and close"
    pn_check "$wm, round $i: the other program still owns the clipboard" other_owns
    pn_expect_eq "$wm, round $i: the clipboard gives its text" "$other" "$(clip)"
  done
  if [ "$wm" = mutter ]; then
    # The other program ends; where the window manager keeps its text and
    # serves it from then on (mutter does), All Copy and Cancel leave that
    # copy alone too.
    kill "$OTHER_PID"
    pn_poll 5 other_gone || pn_fail "$wm: the other program did not end"
    if pn_poll 5 clip_is "$other"; then
      for i in 1 2 3; do
        all_copy cancel || pn_fail "$wm, its copy, round $i: All Copy's question did not open and close"
        pn_expect_eq "$wm, its copy, round $i: the clipboard gives the text" "$other" "$(clip)"
      done
    else
      echo "  note - $wm kept no copy of the clipboard after its owner ended"
    fi
    all_copy ok || pn_fail "$wm: All Copy's question did not open and close"
    pn_check "$wm: OK copies the page" pn_poll 5 clip_is "page under $wm"
  else
    all_copy ok || pn_fail "$wm: All Copy's question did not open and close"
    pn_check "$wm: OK copies the page" pn_poll 5 clip_is "page under $wm"
    pn_check "$wm: and the other program has lost the clipboard" pn_poll 5 other_gone
  fi
  pn_key Escape
  pn_wait_popup >/dev/null
  pn_key x
  pn_wait_window 'P-Note (Save)' >/dev/null
  pn_key Tab space
  pn_check "$wm: Cancel at the exit ends the program" pn_wait_exit 5
}

run_cases openbox
if start_mutter; then
  run_cases mutter
else
  pn_fail "mutter did not start managing windows"
fi
