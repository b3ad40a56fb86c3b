# All Copy answered with Cancel leaves another program's clipboard as it
# was: that program still owns CLIPBOARD (its xclip keeps running, as it does
# only while it owns it) and the clipboard gives its text, Japanese included,
# three times over; OK then does copy the page (and the other program's
# xclip ends). Under every window manager (tests/desktop/every_wm.txt); under
# mutter (which keeps a copy of every clipboard text of its own and takes
# CLIPBOARD over when its owner ends, without a CLIPBOARD_MANAGER selection)
# also after the other program has ended, with the text served from
# mutter's copy.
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

run_cases "$PN_WM"
