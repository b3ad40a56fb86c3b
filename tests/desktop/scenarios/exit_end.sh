# The end of the program after the exit's question: whichever way it ends, the
# process is gone at once with status 0, the page is saved (OK) or the file
# kept (Cancel), and neither the recovery record nor the socket that a second
# start uses to reach this copy is left behind. Text copied to the clipboard
# just before takes the program's full teardown, which hands the clipboard on.
pn_begin exit_end
record="$PN_DIR/PN014.rec"
no_socket() { [ -z "$(find "$PN_DIR/runtime" -name '*.sock')" ]; }
in_settings() { grep -q "$1" "$PN_DIR/PN014.sav"; }
not_in_settings() { ! grep -q "$1" "$PN_DIR/PN014.sav"; }
record_holds() {
  for _ in $(seq 50); do
    [ -f "$record" ] && grep -q "$1" "$record" && return 0
    sleep 0.1
  done
  return 1
}

# case | keys after typing | answer | the typed text afterwards
cases=(
  "OK|-|ok|saved"
  "OK, text copied first|ctrl+a ctrl+c|ok|saved"
  "Cancel|-|cancel|not saved"
  "Cancel, text copied first|ctrl+a ctrl+c|cancel|not saved"
)
n=0
for row in "${cases[@]}"; do
  IFS='|' read -r name keys answer outcome <<<"$row"
  n=$((n + 1))
  text="typed before the end $n"
  pn_start
  pn_wait_state "$PN_MAIN" Normal
  pn_key ctrl+a Delete
  xdotool type --delay 10 "$text"
  pn_check "$name: the text reaches the recovery record" record_holds "$text"
  [ "$keys" = - ] || pn_key $keys
  cp "$PN_DIR/PN014.sav" "$PN_DIR/before.sav"
  pn_key Escape
  pn_wait_popup >/dev/null || pn_fail "$name: no File menu"
  pn_key x
  pn_wait_window 'P-Note (Save)' >/dev/null || pn_fail "$name: no save question"
  if [ "$answer" = ok ]; then pn_key Return; else pn_key Tab space; fi
  if ! pn_wait_exit 5; then
    pn_fail "$name: the program runs on"
    pn_cleanup
    continue
  fi
  pn_expect_eq "$name: exit status" 0 "$PN_EXIT_STATUS"
  if [ "$outcome" = saved ]; then
    pn_check "$name: the page is saved" in_settings "$text"
  else
    pn_check "$name: the settings file is kept" cmp -s "$PN_DIR/before.sav" "$PN_DIR/PN014.sav"
    pn_check "$name: without the typed text" not_in_settings "$text"
  fi
  pn_check "$name: no recovery record is left" [ ! -e "$record" ]
  pn_check "$name: no socket is left" no_socket
done
