# The windows' places at QT_SCALE_FACTOR=2: the window manager's frame, told
# in the X server's pixels, counts at half its size in the program's own
# pixels. The main window stands at its saved outer rectangle, a corner move
# puts the frame 15 twips from the corner's edges, the save question and the calendar stand
# centred, frame included. A frame of odd width (openbox's is 1, 1, 20, 5)
# cannot be split into the program's pixels, each two of the screen's, so a
# place may be one screen pixel off; before the frame counted at its own
# size it was off by ten or more. A window saved larger than the screen
# fills its area, and the delete, version and label size dialogs stand
# centred, at this scale too.
pn_begin scale_two
export QT_SCALE_FACTOR=2
# The outer rectangle 240, 480, 7200 x 4800 twips: 16, 32, 480 x 320 of the
# program's pixels, 32, 64, 960 x 640 of the screen's. The calendar open with
# no usable place: it opens centred.
pn_write_settings "$PN_DIR/PN014.sav" 240 480 7200 4800 7680 5760 0 -1 70000 1

# near "X Y W H" "X Y W H": each number within one pixel.
near() {
  local a b i
  read -r -a a <<<"$1"
  read -r -a b <<<"$2"
  for i in 0 1 2 3; do
    local d=$((a[i] - b[i]))
    [ "${d#-}" -le 1 ] || return 1
  done
}
expect_near() {
  local got
  got=$(pn_outer_geometry "$2")
  if near "$3" "$got"; then echo "  ok - $1 ($got; exact: $3)"; else pn_fail "$1: expected '$3' (within a pixel), got '$got'"; fi
}
centred() {
  local w h
  read -r _ _ w h <<<"$(pn_outer_geometry "$1")"
  echo "$(((PN_SCREEN_W - w) / 2)) $(((PN_SCREEN_H - h) / 2)) $w $h"
}

pn_start
pn_wait_state "$PN_MAIN" Normal
sleep 0.5
expect_near "the main window at its saved outer rectangle" "$PN_MAIN" "32 64 960 640"
cld=$(pn_wait_window "$(date +%Y)年 $(date +%-m)月") || { pn_fail "the calendar did not open"; exit 1; }
sleep 0.5
expect_near "the calendar centred, frame included" "$cld" "$(centred "$cld")"
pn_shot opened

# File > Move > Lower right.
wmctrl -i -a "$PN_MAIN"
pn_key Escape
pn_wait_popup >/dev/null
pn_key Down Down Down Right Down Down Down Return
sleep 1
read -r _ _ mw mh <<<"$(pn_outer_geometry "$PN_MAIN")"
# 15 twips in from the screen's edges: one of the program's pixels, two of
# the screen's.
expect_near "moved to the lower right corner, frame included" "$PN_MAIN" \
  "$((PN_SCREEN_W - mw - 2)) $((PN_SCREEN_H - mh - 2)) 960 640"
pn_shot corner

pn_key Escape
pn_wait_popup >/dev/null
pn_key x
save=$(pn_wait_window 'P-Note (Save)') || { pn_fail "the save question did not open"; exit 1; }
sleep 0.5
expect_near "the save question centred, frame included" "$save" "$(centred "$save")"
pn_shot save
pn_key Return
pn_check "OK ends the program" pn_wait_exit 5

# A window saved larger than this screen, 3000, 3000, 30000 x 20000 twips on
# a 28800 x 21600 screen: it fills the screen's area, no more; the delete
# question, the version dialog and the label size dialog stand centred,
# frame included.
pn_write_settings "$PN_DIR/PN014.sav" 3000 3000 30000 20000 28800 21600 0
pn_start
pn_wait_state "$PN_MAIN" Normal
sleep 0.5
expect_near "a window saved larger than the screen fills its area" "$PN_MAIN" \
  "0 0 $PN_SCREEN_W $PN_SCREEN_H"
pn_shot reduced

# expect_centred TITLE: the dialog titled TITLE opens centred, frame included.
expect_centred() {
  local id
  id=$(pn_wait_window "$1") || { pn_fail "$1 did not open"; return 1; }
  sleep 0.5
  expect_near "$1 centred, frame included" "$id" "$(centred "$id")"
}

# Delete > Delete (This Page), the upper of the menu's two items.
pn_key F8
read -r _ mx my mw mh <<<"$(pn_wait_popup)"
pn_click $((mx + mw / 2)) $((my + mh / 4))
expect_centred 'P-Note (Delete)'
pn_shot delete-question
pn_key Tab space
pn_wait_gone 'P-Note (Delete)'

# File > Version(&A).
pn_key Escape
pn_wait_popup >/dev/null
pn_key a
expect_centred 'P-Note (Version)'
pn_key Return
pn_wait_gone 'P-Note (Version)'

# File > Font > Label (Custom).
pn_key Escape
pn_wait_popup >/dev/null
pn_key Down Right Down Return
expect_centred 'Label (Custom)'
pn_shot label-size
pn_key Escape
pn_wait_gone 'Label (Custom)'

pn_key Escape
pn_wait_popup >/dev/null
pn_key x
pn_wait_window 'P-Note (Save)' >/dev/null
pn_key Tab space
pn_check "Cancel at the exit ends the program" pn_wait_exit 5
