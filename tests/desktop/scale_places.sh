# The windows' places at a QT_SCALE_FACTOR other than 1, to the screen's
# pixel, frame included: the main window at its saved outer rectangle, a
# corner move 12 twips from the corner's edges, the save question and the
# calendar centred, a window saved larger than the screen filling its area in
# the normal state, the delete, version and label size dialogs centred; the
# saved rectangle gives the same window again after five minimise and restore
# cycles and after a restart.
#
# The window manager's frame (openbox's is 1, 1, 20, 5; the others' differ)
# is told in the X server's pixels. At these scales Qt sizes a window in
# whole pixels of its own and asks the window manager for client sizes in
# steps of 2 of the screen's, so a client size is even: an outer size whose
# client part would be odd comes out one pixel smaller (openbox's 25 pixels
# of frame height make a saved 640 come out 639). Places have no such limit.
#
# `pn_scale_places SCALE` after pn_begin; the scale is 1.5 or 2.

. "$PN_ROOT/tests/desktop/wm_wait.sh"

# What a window manager may do differently here: whether it maximises a window
# that maps as large as the screen (pn_wm_maximises_screen_sized).
maximises_screen_sized=0
pn_wm_maximises_screen_sized && maximises_screen_sized=1

pn_scale_places() {
  local scale=$1
  export QT_SCALE_FACTOR=$scale
  # calc EXPRESSION: awk's arithmetic, the result rounded half to even as the
  # program rounds twips and pixels.
  calc() { awk -v s="$scale" "BEGIN { printf \"%.0f\", $1 }"; }
  # twips of the program's pixels (15 each) in pixels of the screen, and back
  dev() { calc "($1) * s / 15"; }
  twips() { calc "($1) * 15 / s"; }
  # Half of a whole number of twips, as the program halves them.
  half() { local v=$(($1)); echo $((v / 2)); }
  # The main window's frame, read once it shows.
  local frame_w frame_h
  # The outer size the window manager gives for outer size $1 with frame $2.
  reachable() { echo $(($1 - ($1 - $2) % 2)); }
  centred() {
    local w h
    read -r _ _ w h <<<"$(pn_outer_geometry "$1")"
    echo "$(((PN_SCREEN_W - w) / 2)) $(((PN_SCREEN_H - h) / 2)) $w $h"
  }
  expect_centred() {
    local id
    id=$(pn_wait_window "$1") || { pn_fail "$1 did not open"; return 1; }
    pn_expect_geometry "$1 centred, frame included" "$id" "$(centred "$id")"
  }

  # The outer rectangle 240, 480, 7200 x 4800 twips, saved on a screen of
  # this size; the calendar open with no usable place: it opens centred.
  pn_write_settings "$PN_DIR/PN014.sav" 240 480 7200 4800 "$(twips $PN_SCREEN_W)" \
    "$(twips $PN_SCREEN_H)" 0 -1 70000 1
  pn_start
  pn_wait_state "$PN_MAIN" Normal
  local fl fr ft fb saved
  read -r fl fr ft fb <<<"$(pn_frame_extents "$PN_MAIN")"
  frame_w=$((fl + fr)) frame_h=$((ft + fb))
  saved="$(dev 240) $(dev 480) $(reachable "$(dev 7200)" $frame_w) $(reachable "$(dev 4800)" $frame_h)"
  pn_expect_geometry "the main window at its saved outer rectangle" "$PN_MAIN" "$saved"
  local cld
  cld=$(pn_wait_window "$(date +%Y)年 $(date +%-m)月") || { pn_fail "the calendar did not open"; return 1; }
  # The calendar is centred in twips, half the room each side (halves to
  # even), and stands on the screen's pixel nearest that.
  local cw ch
  read -r _ _ cw ch <<<"$(pn_outer_geometry "$cld")"
  pn_expect_geometry "the calendar centred, frame included" "$cld" \
    "$(dev "$(half "$(twips $PN_SCREEN_W) - $(twips "$cw")")") $(dev "$(half "$(twips $PN_SCREEN_H) - $(twips "$ch")")") $cw $ch"
  local cld_place
  cld_place=$(pn_outer_geometry "$cld")
  pn_shot opened

  local i
  for i in 1 2 3 4 5; do
    xdotool windowminimize "$PN_MAIN"
    pn_wait_state "$PN_MAIN" Iconic || pn_fail "cycle $i: the main window was not minimised"
    wmctrl -i -a "$PN_MAIN"
    pn_wait_state "$PN_MAIN" Normal || pn_fail "cycle $i: the main window did not come back"
    # A restore is over once the calendar is back with the main window.
    pn_poll 5 pn_shows "$cld" || pn_fail "cycle $i: the calendar did not come back"
  done
  pn_expect_geometry "five minimise and restore cycles leave the main window in place" "$PN_MAIN" "$saved"
  pn_shot cycled

  # File > Move > Lower right: 12 twips from the right and bottom edges of a
  # screen, by the window's outer size in twips.
  wmctrl -i -a "$PN_MAIN"
  pn_key Escape
  pn_wait_popup >/dev/null
  pn_key Down Down Down Right Down Down Down Return
  local mw mh
  read -r _ _ mw mh <<<"$saved"
  pn_expect_geometry "moved to the lower right corner, frame included" "$PN_MAIN" \
    "$(dev "$(twips $PN_SCREEN_W) - $(twips "$mw") - 12") $(dev "$(twips $PN_SCREEN_H) - $(twips "$mh") - 12") $mw $mh"
  pn_shot corner

  # The style and stamp dialogs' first openings: the client size asked for
  # (56 x 32 and 35 x 15 units of 150 twips) inside the window manager's
  # frame, centred in twips by that outer size, on the screen's pixel
  # nearest; the size as the window manager can give it (the style dialog's
  # client exactly 1120 x 640 pixels of the screen at 2 and 840 x 480 at 1.5).
  expect_first_opening() {
    local title=$1 cw=$2 ch=$3 id l r t b aw ah
    shift 3
    pn_key F6
    pn_wait_popup >/dev/null
    pn_key "$@" Return
    id=$(pn_wait_window "$title") || { pn_fail "$title did not open"; return 1; }
    pn_wait_settled "$id" >/dev/null
    IFS=, read -r l r t b <<<"$(xprop -id "$id" _NET_FRAME_EXTENTS | sed -n 's/.*= *//p' | tr -d ' ')"
    aw=$(($(dev "$cw") + l + r)) ah=$(($(dev "$ch") + t + b))
    pn_expect_geometry "$title first opens centred, frame included" "$id" \
      "$(dev "$(half "$(twips $PN_SCREEN_W) - $(twips $aw)")") $(dev "$(half "$(twips $PN_SCREEN_H) - $(twips $ah)")") $(reachable $aw $((l + r))) $(reachable $ah $((t + b)))"
    pn_key Escape
    pn_wait_gone "$title"
  }
  wmctrl -i -a "$PN_MAIN"
  expect_first_opening 'Style (Custom)' 8400 4800 Down Right Up
  expect_first_opening 'Stamp (Custom)' 5250 2250 Down Down Right Up

  # Text > Style > Custom: dragged to an odd place of the screen's pixels
  # and resized, it opens there again.
  local sty moved sx sy sw sh
  pn_key F6
  pn_wait_popup >/dev/null
  pn_key Down Right Up Return
  sty=$(pn_wait_window 'Style (Custom)') || pn_fail "the style dialog did not open"
  xdotool windowsize "$sty" 640 400
  pn_drag "$sty" 37 23 || pn_fail "the style dialog was not dragged"
  read -r sx sy sw sh <<<"$(pn_wait_settled "$sty")"
  moved="$sx $sy $sw $sh"
  pn_key Escape
  pn_wait_gone 'Style (Custom)'
  pn_key F6
  pn_wait_popup >/dev/null
  pn_key Down Right Up Return
  sty=$(pn_wait_window 'Style (Custom)') || pn_fail "the style dialog did not open again"
  pn_expect_geometry "the style dialog opens again where it was left ($moved)" "$sty" "$moved"
  pn_key Escape
  pn_wait_gone 'Style (Custom)'

  pn_key Escape
  pn_wait_popup >/dev/null
  pn_key x
  expect_centred 'P-Note (Save)'
  pn_shot save
  pn_key Return
  pn_check "OK ends the program" pn_wait_exit 5

  # The window and the calendar saved where they stood, and the next start
  # puts them there again.
  local corner
  corner=$(pn_settings_geometry)
  pn_start
  pn_wait_state "$PN_MAIN" Normal
  local x y w h
  read -r x y w h <<<"$corner"
  pn_expect_geometry "a restart puts the window where it was saved" "$PN_MAIN" \
    "$(dev "$x") $(dev "$y") $(dev "$w") $(dev "$h")"
  cld=$(pn_wait_window "$(date +%Y)年 $(date +%-m)月") || pn_fail "the calendar did not open again"
  pn_expect_geometry "a restart puts the calendar where it was" "$cld" "$cld_place"
  pn_check "the restart's save keeps the same rectangle" pn_end_with_save
  pn_expect_eq "the saved rectangle is unchanged by the restart" "$corner" "$(pn_settings_geometry)"

  # A window saved larger than this screen: it fills the screen's area.
  pn_write_settings "$PN_DIR/PN014.sav" 3000 3000 30000 20000 28800 21600 0
  pn_start
  pn_wait_state "$PN_MAIN" Normal
  pn_expect_geometry "a window saved larger than the screen fills its area" "$PN_MAIN" \
    "0 0 $(reachable $PN_SCREEN_W $frame_w) $(reachable $PN_SCREEN_H $frame_h)"
  if [ "$maximises_screen_sized" = 1 ]; then
    pn_check "and stands maximised by the window manager" pn_is_maximised "$PN_MAIN"
  else
    pn_check "and stands in the normal state, not maximised" pn_is_normal "$PN_MAIN"
  fi
  pn_shot reduced

  # Delete > Delete (This Page), the upper of the menu's two items.
  local mx my mw2 mh2
  pn_key F8
  read -r _ mx my mw2 mh2 <<<"$(pn_wait_popup)"
  pn_click $((mx + mw2 / 2)) $((my + mh2 / 4))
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
}
