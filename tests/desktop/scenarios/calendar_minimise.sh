# A minimise sent to the calendar or to the main window from outside the
# program (a script's, a taskbar's: xdotool windowminimize), with the other
# window active: the two never part. The main window is never down while the
# calendar shows, and restoring either window, or a second start (the
# running copy comes forward), brings both back in their places; three
# cycles of each.
pn_begin calendar_minimise
. "$PN_ROOT/tests/desktop/calendar_cycles.sh"

# What a window manager may do differently: KWin and mutter refuse to
# minimise a tool window whose main window shows (the calendar then simply
# stays); mutter keeps minimised windows mapped (so "down" is read from the
# window manager's state, not the map state) and neither minimises nor hides
# an active tool window with its main window, so the program withdraws the
# calendar there, and it is in no list to restore it from: that cell comes
# back through the main window.
calendar_listed=yes
[ "$PN_WM" = mutter ] && calendar_listed=no

apart() { ! pn_shows "$PN_MAIN" && pn_shows "$cld"; }
together() { ! apart; }
main_down() { pn_in_state "$PN_MAIN" Iconic && pn_not_shown "$cld"; }

minimise_calendar() {
  wmctrl -i -a "$PN_MAIN"
  pn_wait_focus "$PN_MAIN" 5 || return 1
  xdotool windowminimize "$cld"
}
minimise_main() {
  wmctrl -i -a "$cld"
  pn_wait_focus "$cld" 5 || return 1
  xdotool windowminimize "$PN_MAIN"
}
restore_main() { wmctrl -i -a "$PN_MAIN"; }
restore_calendar() {
  if [ "$calendar_listed" = yes ]; then wmctrl -i -a "$cld"; else wmctrl -i -a "$PN_MAIN"; fi
}

# minimise | what it leaves | restored through the other window. A minimise
# of the calendar is undone; where the window manager takes the main window
# along (openbox), that is undone too.
cells=(
  "minimise_calendar both_shown restore_main"
  "minimise_main main_down restore_calendar"
)

pn_write_settings "$PN_DIR/PN014.sav" 1200 900 7200 4800 15360 11520 0 9000 5400 1
for cell in "${cells[@]}"; do
  read -r minimise leaves other <<<"$cell"
  pn_start
  pn_wait_state "$PN_MAIN" Normal
  cld=$(pn_wait_window "$calendar_title") || { pn_fail "$minimise: the calendar did not open"; break; }
  pn_check "$minimise: both windows are shown" both_stay
  main_at=$(pn_outer_geometry "$PN_MAIN")
  cld_at=$(pn_outer_geometry "$cld")
  for way in "$other" restore_second_start; do
    for cycle in 1 2 3; do
      what="$minimise, $way, cycle $cycle"
      pn_check "$what: sent" "$minimise"
      pn_check "$what: it leaves $leaves" pn_poll 5 "$leaves"
      pn_check "$what: the calendar never shows alone" pn_stays 1 together
      # The calendar may be mapped anew: its id is looked up again.
      "$way"
      pn_check "$what: both windows come back and stay" both_stay
      cld=$(pn_wait_window "$calendar_title") || true
      pn_expect_geometry "$what: the main window in its place" "$PN_MAIN" "$main_at"
      pn_expect_geometry "$what: the calendar in its place" "$cld" "$cld_at"
    done
  done
  pn_shot "$minimise"
  wmctrl -i -a "$PN_MAIN"
  pn_check "$minimise: End and OK end the program" pn_end_with_save
done
