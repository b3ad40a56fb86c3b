# The recovery question on a real desktop. Text typed into a program that is
# then killed is kept beside the settings file; the next start asks before its
# main window is shown, centred on the screen; Esc leaves the question open
# and opens no menu; Cancel forgets the kept text, and the page is the saved
# one, as the save at the exit shows.
pn_begin recovery
pn_write_settings "$PN_DIR/PN014.sav" 1200 900 7200 4800 15360 11520 0
record="$PN_DIR/PN014.rec"
no_popup() { [ -z "$(pn_popups)" ]; }
not_in_settings() { ! grep -q "$1" "$PN_DIR/PN014.sav"; }
one_window() { [ "$(pn_windows "$1" | wc -l)" -eq 1 ]; }
# Waits up to 5 s for the record to hold TEXT (code page 932 keeps ASCII as it is).
record_holds() {
  for _ in $(seq 50); do
    [ -f "$record" ] && grep -q "$1" "$record" && return 0
    sleep 0.1
  done
  return 1
}

pn_start
pn_wait_state "$PN_MAIN" Normal
xdotool type --delay 10 'kept for later'
pn_check "the typed text is kept beside the settings file" record_holds 'kept for later'
# Without bash's own line about the killed process.
{ kill -KILL "$PN_PROGRAM_PID" && pn_wait_exit 5; } 2>/dev/null
pn_check "the settings file is untouched by the kill" pn_settings_unchanged

pn_launch
question=$(pn_wait_window 'P-Note (Recover)') || { pn_fail "no recovery question"; exit 1; }
pn_check "the question comes before the main window" [ -z "$(pn_windows "$PN_MAIN_TITLE")" ]
read -r x y w h <<<"$(pn_outer_geometry "$question")"
pn_expect_eq "the question stands centred, frame included" \
  "$(((PN_SCREEN_W - w) / 2)) $(((PN_SCREEN_H - h) / 2))" "$x $y"
pn_shot question
pn_key Escape
pn_check "Esc leaves the question open" pn_stays 1 one_window 'P-Note (Recover)'
pn_check "and opens no menu" no_popup
pn_key Tab space
pn_check "Cancel closes the question" pn_wait_gone 'P-Note (Recover)'
pn_wait_main
pn_wait_state "$PN_MAIN" Normal
pn_check "the kept text is forgotten" [ ! -e "$record" ]
pn_check "and the release of Space opens no menu" pn_stays 1 no_popup

# The page as it was saved, empty: End and OK save it so.
pn_check "End and OK end the program" pn_end_with_save
pn_check "the typed text did not come back" not_in_settings 'kept for later'
# 136 bytes with every text empty, and "Terminal" that start-up stores back.
pn_expect_eq "every text of the saved file empty" 144 "$(stat -c %s "$PN_DIR/PN014.sav")"
pn_check "nothing is left beside it" [ ! -e "$record" ]
