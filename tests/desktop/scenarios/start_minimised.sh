# A minimised start, restored once the window manager has minimised it and
# once at once: the restored window stands exactly where the settings file
# says, frame included, and a save without a move or resize writes the same
# four numbers back, run after run. With the calendar open at the last exit,
# no calendar shows while the window starts minimised, however long it stays
# so; it comes with the first restore, in its place.
. "$PN_ROOT/tests/desktop/wm_wait.sh"
pn_begin start_minimised
# 80, 60, 480 x 320 pixels on this 1024 x 768 screen, StartMode 1.
pn_write_settings "$PN_DIR/PN014.sav" 1200 900 7200 4800 15360 11520 1

for run in 1 2; do
  pn_start
  if [ "$run" -eq 1 ]; then
    pn_check "run $run: starts minimised" pn_wait_minimised "$PN_MAIN"
  else
    pn_check "run $run: starts minimised" pn_wait_state "$PN_MAIN" Iconic
  fi
  wmctrl -i -a "$PN_MAIN"
  pn_check "run $run: restored" pn_wait_normal "$PN_MAIN"
  pn_expect_geometry "run $run: restored outer rectangle" "$PN_MAIN" "80 60 480 320"
  pn_shot "restored-$run"
  pn_check "run $run: End and OK end the program" pn_end_with_save
  pn_expect_eq "run $run: saved geometry" "1200 900 7200 4800" "$(pn_settings_geometry)"
  # Offset 54: after the font name "Terminal" that start-up stores back.
  pn_expect_eq "run $run: start mode kept" 1 "$(pn_settings_byte 54)"
done

# The calendar open at the last exit, at 600, 360 pixels.
pn_write_settings "$PN_DIR/PN014.sav" 1200 900 7200 4800 15360 11520 1 9000 5400 1
calendar_title="$(date +%Y)年 $(date +%-m)月"
# No window of the calendar is mapped, and the main window stays minimised.
calendar_hidden() {
  local w
  for w in $(xdotool search --name "^$(pn_regex_escape "$calendar_title")\$" 2>/dev/null); do
    pn_unviewable "$w" || return 1
  done
  pn_in_state "$PN_MAIN" Iconic
}
for run in 1 2 3; do
  pn_start
  pn_check "calendar run $run: starts minimised" pn_wait_minimised "$PN_MAIN"
  pn_check "calendar run $run: no calendar before the first restore" pn_stays 2 calendar_hidden
  wmctrl -i -a "$PN_MAIN"
  pn_check "calendar run $run: restored" pn_wait_normal "$PN_MAIN"
  cld=$(pn_wait_window "$calendar_title") || cld=""
  pn_check "calendar run $run: the calendar comes with the restore" pn_poll 5 pn_viewable "${cld:-none}"
  [ -z "$cld" ] || pn_expect_geometry "calendar run $run: the calendar in its place" "$cld" \
    "600 360 $(pn_outer_geometry "$cld" | cut -d' ' -f3-)"
  pn_check "calendar run $run: End and OK end the program" pn_end_with_save
done
