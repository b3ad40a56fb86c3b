# A warning the program raises by itself while the user types never takes the
# keyboard: with the recovery record's place taken by a folder, the message
# that it cannot be written comes up during steady typing; the main window
# stays active and every key still goes into the page, as the save shows.
pn_begin quiet_warning
mkdir "$PN_DIR/PN014.rec"
typed='the quick brown fox jumps over the lazy dog 0123456789 and on and on to the end'

# The program's managed windows other than the main window.
other_windows() {
  local w
  for w in $(xdotool search --class pollen-note 2>/dev/null); do
    [ "$w" = "$PN_MAIN" ] && continue
    xprop -id "$w" WM_STATE 2>/dev/null | grep -q 'window state' && echo "$w"
  done
  return 0
}
a_warning() { [ -n "$(other_windows)" ]; }

pn_start
pn_wait_state "$PN_MAIN" Normal
xdotool type --delay 30 "$typed"
pn_check "the warning came up" a_warning
pn_expect_eq "the main window keeps the keyboard" "$PN_MAIN" "$(xdotool getactivewindow)"
pn_shot warning
pn_check "End and OK end the program" pn_end_with_save
pn_check "every typed key went into the page" grep -q "$typed" "$PN_DIR/PN014.sav"
