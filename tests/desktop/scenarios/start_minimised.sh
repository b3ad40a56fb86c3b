# A minimised start, restored once the window manager has minimised it and
# once at once: the restored window stands exactly where the settings file
# says, frame included, and a save without a move or resize writes the same
# four numbers back, run after run.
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
