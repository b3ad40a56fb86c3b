# The desktop's logout under Xfce's session manager (xfce4-session with
# xfwm4, whose logout always allows interaction). The save question comes
# before the order to end and is answerable (a pop-up menu closed first); OK
# saves every typed character and the open calendar, and the session ends. A session manager that goes
# away while the program simply runs leaves it running without a session; one
# that goes away during a logout, the question up, ends the program with
# every character kept for the next start; never through libICE's exit.
. "$PN_ROOT/tests/desktop/session_lib.sh"
pn_begin session_xfce
pn_write_settings "$PN_DIR/PN014.sav" 1200 900 7200 4800 15360 11520 0 -1 70000 1
calendar_title="$(date +%Y)年 $(date +%-m)月"
record_soon_holds() {
  for _ in $(seq 30); do pn_record_holds "$1" && return 0; sleep 0.1; done
  return 1
}
no_popup() { [ -z "$(pn_popups)" ]; }
not_in_saved_session() { ! pn_xfce_session_names_program; }

pn_xfce_start
pn_start
pn_wait_state "$PN_MAIN" Normal
pn_check "the program registers with xfce4-session" pn_session_registered
pn_check "the calendar opens at the start" pn_wait_window "$calendar_title"
pn_type_at_end 'alpha'
xfce4-session-logout --logout >>"$PN_DIR/xfce4-session.log" 2>&1 &
question=$(pn_wait_window 'P-Note (Save)' 10) || { pn_fail "no save question at the logout"; exit 1; }
pn_check "the question has the focus" pn_wait_focus "$question"
pn_shot logout_question
pn_check "the session waits for the answer" [ -d "/proc/$PN_XFSM_PID" ]
pn_key Return
pn_check "OK ends the program" pn_wait_exit 5
pn_check "the settings file holds every typed character" grep -q alpha "$PN_DIR/PN014.sav"
pn_expect_eq "the calendar is saved as open" 1 "$(pn_settings_byte 55)"
pn_check "nothing kept beside it" [ ! -e "$PN_DIR/PN014.rec" ]
pn_check "no end through libICE's exit" pn_no_ice_exit
pn_check "the session ends" pn_gone "$PN_XFSM_PID" 10
pn_check "the saved session holds xfsettingsd" grep -qs xfsettingsd "$HOME"/.cache/sessions/xfce4-session-*
pn_check "but not the program (restart never)" not_in_saved_session

# A pop-up menu open at the logout is closed before the question.
pn_xfce_start
pn_start
pn_wait_state "$PN_MAIN" Normal
wmctrl -i -a "$PN_MAIN"
pn_wait_focus "$PN_MAIN" || true
pn_key F5
pn_check "a pop-up menu is open" pn_wait_popup
xfce4-session-logout --logout >>"$PN_DIR/xfce4-session.log" 2>&1 &
question=$(pn_wait_window 'P-Note (Save)' 10) || { pn_fail "no save question over the menu"; exit 1; }
pn_check "the menu is closed for the question" no_popup
pn_check "the question has the focus" pn_wait_focus "$question"
pn_key Return
pn_check "OK ends the program" pn_wait_exit 5
pn_check "the session ends" pn_gone "$PN_XFSM_PID" 10

# The manager killed while the program runs: it runs on, its text kept as
# usual, and ends as usual.
pn_xfce_start
pn_start
pn_wait_state "$PN_MAIN" Normal
pn_check "the calendar reopens" pn_wait_window "$calendar_title"
kill -KILL "$PN_XFSM_PID"
pn_check "the session manager is gone" pn_gone "$PN_XFSM_PID" 10
pn_check "the program runs on without a session" pn_running
# xfwm4 leaves with its session manager.
pn_check "a window manager again" pn_wm_again
pn_type_at_end 'beta'
pn_check "the program still runs" pn_running
pn_check "and keeps what is typed" record_soon_holds alphabeta
pn_check "no end through libICE's exit" pn_no_ice_exit
pn_check "End and OK end the program" pn_end_with_save

# The manager gone during a logout, the question up: the program ends, the
# record kept.
pn_xfce_start
pn_start
pn_wait_state "$PN_MAIN" Normal
pn_type_at_end 'gamma'
cp "$PN_DIR/PN014.sav" "$PN_DIR/given.sav"
xfce4-session-logout --logout >>"$PN_DIR/xfce4-session.log" 2>&1 &
pn_wait_window 'P-Note (Save)' 10 >/dev/null || { pn_fail "no save question at the logout"; exit 1; }
kill -KILL "$PN_XFSM_PID"
pn_check "the program ends with its session manager" pn_wait_exit 2
pn_check "the settings file is untouched" pn_settings_unchanged
pn_check "the record holds every character" pn_record_holds alphabetagamma
pn_check "no end through libICE's exit" pn_no_ice_exit
