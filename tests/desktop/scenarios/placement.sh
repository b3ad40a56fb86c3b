# Placement on a real desktop. A window saved on a larger screen is reduced
# to the screen's area and placed whole on it, title bar included; the
# confirmation, version and label size dialogs stand centred on the screen,
# frame included; a record with no usable size gives the default size.
pn_begin placement
. "$PN_ROOT/tests/desktop/wm_wait.sh"
# What a window manager may do differently here: whether it maximises a window
# that maps as large as the screen (pn_wm_maximises_screen_sized).
maximises_screen_sized=0
pn_wm_maximises_screen_sized && maximises_screen_sized=1
# 3000, 3000, 30000 x 20000 twips saved on a 28800 x 21600 screen; this one
# is 15360 x 11520 (1024 x 768 pixels), all of it free for windows.
pn_write_settings "$PN_DIR/PN014.sav" 3000 3000 30000 20000 28800 21600 0

pn_start
pn_wait_state "$PN_MAIN" Normal
pn_expect_geometry "the window fills the screen's area, no more" "$PN_MAIN" "0 0 1024 768"
# As large as the screen, it still starts in the normal state it asks for,
# at the place the program gives it (mutter maximises a window that maps
# nearly as large as the screen unless the program has placed it by then).
if [ "$maximises_screen_sized" = 1 ]; then
  pn_check "and stands maximised by the window manager" pn_is_maximised_over_screen "$PN_MAIN"
else
  pn_check "and stands in the normal state, not maximised" pn_is_normal "$PN_MAIN"
fi
pn_shot reduced

# Each dialog's outer rectangle, frame included, with its left and top where
# centring on the 1024 x 768 screen puts them.
centred() {
  read -r x y w h <<<"$(pn_outer_geometry "$1")"
  echo "$x $y $w $h"
  [ "$x" -eq $(((PN_SCREEN_W - w) / 2)) ] && [ "$y" -eq $(((PN_SCREEN_H - h) / 2)) ]
}
expect_centred() {
  local id g
  id=$(pn_wait_window "$1") || { pn_fail "$1 did not open"; return; }
  for _ in $(seq 20); do g=$(centred "$id") && break; sleep 0.1; done
  pn_check "$1 stands centred ($g)" centred "$id"
}

pn_key F8
read -r _ mx my mw mh <<<"$(pn_wait_popup)"
pn_click $((mx + mw / 2)) $((my + mh / 4))
expect_centred 'P-Note (Delete)'
pn_shot delete-question
pn_key Tab space
pn_wait_gone 'P-Note (Delete)'

pn_key Escape
pn_wait_popup >/dev/null
pn_key a
expect_centred 'P-Note (Version)'
pn_shot version
pn_key Return
pn_wait_gone 'P-Note (Version)'

# File > Font > Label (Custom).
pn_key Escape
pn_wait_popup >/dev/null
pn_key Down Right Down Return
expect_centred 'Label (Custom)'
pn_key Escape
pn_wait_gone 'Label (Custom)'

pn_key Escape
pn_wait_popup >/dev/null
pn_key x
expect_centred 'P-Note (Save)'
pn_key Return
pn_check "OK ends the program" pn_wait_exit 5
pn_expect_eq "the reduced window is saved as it stands" "0 0 15360 11520" "$(pn_settings_geometry)"

# A width of 0 and a height of 1 twip give the default size, 480 x 320
# pixels frame included, however the window manager's frame report and the
# size asked for meet.
pn_write_settings "$PN_DIR/PN014.sav" 1200 900 0 1 15360 11520 0
pn_start
pn_wait_state "$PN_MAIN" Normal
pn_expect_geometry "no usable size: the default one, frame included" "$PN_MAIN" "80 60 480 320"
pn_check "and it stays so" pn_stays 1 eval '[ "$(pn_outer_geometry "$PN_MAIN")" = "80 60 480 320" ]'
kill "$PN_PROGRAM_PID"
pn_wait_exit 5 || true
