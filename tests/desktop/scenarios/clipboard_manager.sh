# Text copied in the program outlives it under a clipboard manager: at the end
# the program, still owning CLIPBOARD, hands it to the manager (SAVE_TARGETS),
# even when another client has taken PRIMARY (the page's selection) from it
# meanwhile; afterwards CLIPBOARD gives exactly the copied text, Japanese
# included, from the manager.
pn_begin clipboard_manager

clip() { xclip -o -selection "$1" 2>/dev/null; }
clip_is() { [ "$(clip "$1")" = "$2" ]; }
# Puts TEXT on selection NAME from a client of its own, which serves it in
# the foreground until another client takes the selection.
offer() {
  printf '%s' "$2" | xclip -quiet -selection "$1" -i >/dev/null 2>&1 &
  PN_PIDS+=("$!")
  pn_poll 5 clip_is "$1" "$2"
}

/usr/bin/python3 "$PN_ROOT/tests/desktop/clipboard_manager.py" "$PN_DIR/manager.ready" \
  >"$PN_DIR/manager.log" 2>&1 &
PN_PIDS+=("$!")
pn_check "the clipboard manager runs" pn_poll 5 test -s "$PN_DIR/manager.ready"

pn_start
pn_wait_state "$PN_MAIN" Normal
pn_wait_focus "$PN_MAIN"
# Japanese text pasted from another client (Edit > Paste), then typed text.
japanese='日本語のメモ「保存」'
offer clipboard "$japanese" || pn_fail "the Japanese text did not reach the clipboard"
pn_key F7
pn_wait_popup >/dev/null
pn_key p
pn_wait_no_popup
xdotool type --delay 10 ' kept after the end'
text="$japanese kept after the end"
# Edit > Copy of the whole page, selected.
pn_key ctrl+a F7
pn_wait_popup >/dev/null
pn_key c
pn_check "Copy puts the page on the clipboard" pn_poll 5 clip_is clipboard "$text"
offer primary 'taken by another client' || pn_fail "PRIMARY was not taken"

pn_check "the program ends (End, then OK)" pn_end_with_save
pn_check "the clipboard manager saved the clipboard" grep -q '^saved .*UTF8_STRING' "$PN_DIR/manager.log"
pn_expect_eq "CLIPBOARD gives the copied text after the end" "$text" "$(clip clipboard)"
pn_expect_eq "PRIMARY is the other client's" 'taken by another client' "$(clip primary)"
