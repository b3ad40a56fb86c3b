# The calendar on a real desktop. Open at the exit with no usable place, it
# opens centred on the screen, frame included; dragged by its title bar, the
# exit save writes where the frame stands and the next start puts the frame
# exactly there again; it goes with the main window's minimise and comes back
# in the same place with the restore, and a save afterwards still writes that
# place. Opened from the menu with no usable place, it stands centred too.
pn_begin calendar
# The main window at 80, 60, 480 x 320 pixels; the calendar open, its left
# below 0 and its top past 65500 twips.
pn_write_settings "$PN_DIR/PN014.sav" 1200 900 7200 4800 15360 11520 0 -1 70000 1

calendar_title="$(date +%Y)年 $(date +%-m)月"
# The calendar's window, once the window manager manages it.
calendar() { pn_wait_window "$calendar_title"; }
mapped() { pn_viewable "$1"; }
unmapped() { pn_poll 3 pn_unviewable "$1"; }
# CldLeft, CldTop and CldOpen (offset 55: after the font name "Terminal" that
# start-up stores back).
cld_saved() { echo "$(pn_settings_int32 24) $(pn_settings_int32 28) $(pn_settings_byte 55)"; }

pn_start
pn_wait_state "$PN_MAIN" Normal
cld=$(calendar) || { pn_fail "the calendar did not open at the start"; exit 1; }
read -r _ _ cw ch <<<"$(pn_outer_geometry "$cld")"
cx=$(((PN_SCREEN_W - cw) / 2)) cy=$(((PN_SCREEN_H - ch) / 2))
pn_expect_geometry "the calendar stands centred, frame included" "$cld" "$cx $cy $cw $ch"
pn_shot opened

# The calendar is shown before the main window at the start; on a loaded
# machine openbox may take it on before the main window and put the main
# window in front of it: it is raised first, as a click on it would.
xdotool windowraise "$cld"
pn_check "dragged by its title bar" pn_drag "$cld" $((720 - cx)) $((180 - cy))
pn_expect_geometry "the calendar's frame where it was dropped" "$cld" "720 180 $cw $ch"
# Back to the main window, as a click on it does, for its keys.
wmctrl -i -a "$PN_MAIN"
pn_check "End and OK end the program" pn_end_with_save
# 720, 180 pixels at 15 twips each; open at the exit.
pn_expect_eq "saved place and open" "10800 2700 1" "$(cld_saved)"

pn_start
pn_wait_state "$PN_MAIN" Normal
cld=$(calendar) || { pn_fail "the calendar did not open at the second start"; exit 1; }
pn_expect_geometry "the calendar stands where it was dropped, no drift" "$cld" "720 180 $cw $ch"

xdotool windowminimize "$PN_MAIN"
pn_check "the main window is minimised" pn_wait_state "$PN_MAIN" Iconic
pn_check "the calendar goes with it" unmapped "$cld"
wmctrl -i -a "$PN_MAIN"
pn_check "the main window is restored" pn_wait_state "$PN_MAIN" Normal
cld=$(calendar) || { pn_fail "the calendar did not come back"; exit 1; }
pn_check "the calendar comes back with it" mapped "$cld"
pn_expect_geometry "in the same place" "$cld" "720 180 $cw $ch"
pn_shot restored
pn_check "End and OK end the program" pn_end_with_save
pn_expect_eq "the place is saved unchanged after the restore" "10800 2700 1" "$(cld_saved)"

# Opened from the Text menu with no usable place (left past 65500, top
# below 0): centred too, frame included, also where the window manager tells
# the frame only once it has mapped the window.
pn_write_settings "$PN_DIR/PN014.sav" 1200 900 7200 4800 15360 11520 0 70000 -1 0
pn_start
pn_wait_state "$PN_MAIN" Normal
pn_wait_focus "$PN_MAIN"
pn_key F6
pn_wait_popup >/dev/null
pn_key c
cld=$(calendar) || { pn_fail "the calendar did not open from the menu"; exit 1; }
pn_expect_geometry "opened from the menu, it stands centred, frame included" "$cld" "$cx $cy $cw $ch"
pn_shot opened-from-menu
# Back to the main window, which the calendar the user opened may have taken
# the focus from.
wmctrl -i -a "$PN_MAIN"
pn_wait_focus "$PN_MAIN"
pn_check "End and OK end the program" pn_end_with_save
