# A settings file its owner may not write: read as usual; at the exit OK asks
# once more, in a question of its own, before the file is replaced; the new
# file lets its owner write it.
pn_begin read_only_settings
pn_write_settings "$PN_DIR/PN014.sav" 1200 900 7200 4800 15360 11520 0
chmod 0444 "$PN_DIR/PN014.sav"

pn_start
pn_wait_state "$PN_MAIN" Normal
xdotool type --delay 10 'written anyway'
pn_key Escape
pn_wait_popup >/dev/null || pn_fail "the File menu did not open"
pn_key x
pn_wait_window 'P-Note (Save)' >/dev/null || pn_fail "no save question"
pn_key Return
question=$(pn_wait_window 'P-Note (Replace)') || { pn_fail "no question before the replacement"; exit 1; }
pn_shot replace_question
pn_check "the file is still the given one while it asks" pn_settings_unchanged
pn_key Return
pn_check "OK there ends the program" pn_wait_exit 5
pn_check "the typed text is saved" grep -q 'written anyway' "$PN_DIR/PN014.sav"
pn_expect_eq "the new file's owner may write it" 644 "$(stat -c %a "$PN_DIR/PN014.sav")"
