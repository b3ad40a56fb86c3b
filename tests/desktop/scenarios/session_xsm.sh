# The desktop's logout under a real session manager, xsm. A checkpoint (by
# signal, and through xsm's own window allowing interaction) asks nothing,
# keeps the recovery record current and leaves the program running; xsm's
# saved session holds no client (the restart hint is "never"). An
# interactive logout through xsm's window shows the save question before the
# order to end, with a minimised main window and its calendar back, and
# above an open style dialog; OK saves every typed character,
# the dialog's edit and the open calendar, and the program ends with the
# session. A fast logout (xsm on SIGTERM) asks nothing, and the program ends
# within a second, the user's own exit question up or not; the next start
# offers the record with every character. A logout whose save fails says so
# and leaves the choice to xsm: the program runs on when the logout is
# cancelled and ends, record kept, when it goes on.
. "$PN_ROOT/tests/desktop/session_lib.sh"
pn_begin session_xsm
# The calendar open at the start.
pn_write_settings "$PN_DIR/PN014.sav" 1200 900 7200 4800 15360 11520 0 -1 70000 1
calendar_title="$(date +%Y)年 $(date +%-m)月"
no_question() { [ -z "$(pn_windows 'P-Note (Save)')" ]; }
asked_nothing_for() {
  for _ in $(seq "$(($1 * 10))"); do no_question || return 1; sleep 0.1; done
}

pn_xsm_start
pn_start
pn_wait_state "$PN_MAIN" Normal
pn_check "the program registers with xsm" pn_session_registered
pn_check "the calendar opens at the start" pn_wait_window "$calendar_title"

# A checkpoint by signal: answered with the record holding what was typed
# just before it, the program running on.
pn_type_at_end 'one'
since=$(date +%s.%N)
kill -USR1 "$PN_XSM_PID"
pn_check "the checkpoint completes" pn_xsm_saved Default "$since"
pn_check "the record holds the text typed before the checkpoint" pn_record_holds one
pn_check "no question at a checkpoint" no_question
pn_check "the program runs on" pn_running
pn_check "the saved session holds no client (restart never)" pn_xsm_session_has_no_client Default

# An interactive checkpoint through xsm's window: still no question.
pn_type_at_end 'two'
since=$(date +%s.%N)
pn_xsm_ask checkpoint any Checked
pn_check "the interactive checkpoint completes" pn_xsm_saved Checked "$since"
pn_check "the record holds the text typed before it" pn_record_holds onetwo
pn_check "no question at an interactive checkpoint" asked_nothing_for 1
pn_check "the program runs on after it" pn_running

# An interactive logout, the main window minimised: the question comes
# while xsm still waits, with the main window and the calendar back.
pn_type_at_end 'three'
xdotool windowminimize "$PN_MAIN"
pn_wait_state "$PN_MAIN" Iconic
pn_xsm_ask shutdown any LoggedOut
question=$(pn_wait_window 'P-Note (Save)') || { pn_fail "no save question at the logout"; exit 1; }
pn_check "the question has the focus" pn_wait_focus "$question"
pn_check "the main window is restored for it" pn_wait_state "$PN_MAIN" Normal
pn_check "and the calendar with it" pn_wait_window "$calendar_title"
pn_shot logout_question
pn_check "xsm waits for the answer" kill -0 "$PN_XSM_PID"
pn_check "and so does the program" pn_running
pn_key Return
pn_check "OK ends the program" pn_wait_exit 5
pn_check "the settings file holds every typed character" grep -q onetwothree "$PN_DIR/PN014.sav"
# CldOpen at offset 55 (after the font name "Terminal" that start-up stores back).
pn_expect_eq "the calendar is saved as open" 1 "$(pn_settings_byte 55)"
pn_check "nothing kept beside it" [ ! -e "$PN_DIR/PN014.rec" ]
pn_check "the session ends" pn_gone "$PN_XSM_PID"

# The style dialog open with a new caption at the logout: the question
# comes above it, and OK saves the caption too.
pn_xsm_start
pn_start
pn_wait_state "$PN_MAIN" Normal
pn_check "the calendar reopens" pn_wait_window "$calendar_title"
wmctrl -i -a "$PN_MAIN"
pn_wait_focus "$PN_MAIN" || true
# Text > Style > Custom; the caption of the first style typed over.
pn_key F6
pn_wait_popup >/dev/null || pn_fail "no Text menu"
pn_key Down Right Up Return
sty=$(pn_wait_window 'Style (Custom)') || { pn_fail "the style dialog did not open"; exit 1; }
pn_wait_focus "$sty" || true
xdotool key Tab
xdotool type --delay 10 'zeta'
pn_xsm_ask shutdown any Edited
question=$(pn_wait_window 'P-Note (Save)') || { pn_fail "no save question over the style dialog"; exit 1; }
pn_check "the question has the focus over the dialog" pn_wait_focus "$question"
pn_key Return
pn_check "OK ends the program" pn_wait_exit 5
pn_check "the open dialog's caption is saved" grep -q zeta "$PN_DIR/PN014.sav"
pn_check "the session ends" pn_gone "$PN_XSM_PID"

# A fast logout: xsm on SIGTERM allows no interaction.
pn_xsm_start
pn_start
pn_wait_state "$PN_MAIN" Normal
pn_check "the calendar reopens" pn_wait_window "$calendar_title"
pn_type_at_end 'four'
cp "$PN_DIR/PN014.sav" "$PN_DIR/given.sav"
kill -TERM "$PN_XSM_PID"
pn_check "the program ends within a second of the fast logout" pn_wait_exit 1
pn_check "asking nothing" no_question
pn_check "the settings file is untouched" pn_settings_unchanged
pn_check "the record holds every character" pn_record_holds onetwothreefour
pn_check "no end through libICE's exit" pn_no_ice_exit

# The next start, outside the session, offers the record.
unset SESSION_MANAGER
pn_launch
question=$(pn_wait_window 'P-Note (Recover)') || { pn_fail "no recovery question"; exit 1; }
pn_check "the recovery question has the focus" pn_wait_focus "$question"
pn_key Return
pn_wait_main
pn_wait_state "$PN_MAIN" Normal
pn_check "End and OK end the program" pn_end_with_save
pn_check "the taken-back text is saved with every character" \
  grep -q onetwothreefour "$PN_DIR/PN014.sav"

# The user's own exit question up when a fast logout comes: the program ends
# at the order to end, without the answer, and keeps the record.
pn_xsm_start
pn_start
pn_wait_state "$PN_MAIN" Normal
pn_type_at_end 'five'
pn_key Escape
pn_wait_popup >/dev/null || pn_fail "no File menu"
pn_key x
pn_wait_window 'P-Note (Save)' >/dev/null || pn_fail "no save question at End"
cp "$PN_DIR/PN014.sav" "$PN_DIR/given.sav"
kill -TERM "$PN_XSM_PID"
pn_check "the program ends within a second, the question unanswered" pn_wait_exit 1
pn_check "the settings file is untouched by it" pn_settings_unchanged
pn_check "the record holds every character" pn_record_holds onetwothreefourfive
pn_check "no end through libICE's exit" pn_no_ice_exit

# A logout whose save fails (the settings file's place taken by a folder):
# the user is told, and xsm asks whether to go on. Cancel Shutdown leaves the
# program running; going on ends it with the record kept for the next start.
pn_xsm_start
pn_launch
pn_wait_window 'P-Note (Recover)' >/dev/null || pn_fail "no recovery question"
pn_key Return
pn_wait_main
pn_wait_state "$PN_MAIN" Normal
pn_type_at_end 'six'
mv "$PN_DIR/PN014.sav" "$PN_DIR/saved.sav"
mkdir "$PN_DIR/PN014.sav"
# Logs out, answers OK and the failure's message; prints xsm's Save Failure
# window.
failing_logout() {
  pn_xsm_ask shutdown any "$1"
  pn_wait_window 'P-Note (Save)' >/dev/null || { pn_fail "no save question"; return 1; }
  pn_key Return
  # The message has no title of its own: the window manager names it after
  # the program.
  local message="" hex
  for _ in $(seq 50); do
    hex=$(wmctrl -l | awk '/ pollen-note$/ {print $1; exit}')
    [ -n "$hex" ] && message=$((hex)) && break
    sleep 0.1
  done
  [ -n "$message" ] || { pn_fail "no message about the failed save"; return 1; }
  pn_wait_focus "$message" || true
  pn_key Return
  pn_wait_window 'Save Failure'
}
failure=$(failing_logout Failing) || { pn_fail "xsm did not hear of the failure"; exit 1; }
pn_check "the program waits with xsm" pn_running
pn_xaw_press "$failure" 3 2  # Cancel Shutdown
pn_check "xsm's question goes" pn_wait_gone 'Save Failure'
pn_check "the program runs on after the cancelled logout" pn_running
pn_check "and so does xsm" kill -0 "$PN_XSM_PID"
failure=$(failing_logout FailingAgain) || { pn_fail "xsm did not hear of the failure"; exit 1; }
pn_xaw_press "$failure" 3 1  # OK
pn_check "going on ends the program within a second" pn_wait_exit 1
pn_check "the record holds every character" pn_record_holds onetwothreefourfivesix
pn_check "no end through libICE's exit" pn_no_ice_exit
rmdir "$PN_DIR/PN014.sav"
mv "$PN_DIR/saved.sav" "$PN_DIR/PN014.sav"
unset SESSION_MANAGER
pn_launch
pn_check "the next start offers the record" pn_wait_window 'P-Note (Recover)'
pn_key Return
pn_wait_main
pn_check "End and OK end the program" pn_end_with_save
pn_check "every character is saved" grep -q onetwothreefourfivesix "$PN_DIR/PN014.sav"
