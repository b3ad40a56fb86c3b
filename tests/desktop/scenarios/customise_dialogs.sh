# The style, stamp and label size dialogs on a real desktop. The style dialog
# opens centred, frame included; moved and resized, it comes back at exactly
# that outer place and size, opening after opening, without growth or drift;
# a size larger than the screen comes back reduced to the screen, whole on
# it. Esc closes each of these dialogs, and the file and font dialogs, and
# its release opens no File menu in the main window.
pn_begin customise_dialogs
# What a window manager may do differently: how far from the drag's aim a
# dragged dialog may stand (pixels, each axis), the outer size a dialog
# resized past the screen gets (empty: the size asked for), and whether it
# maximises a dialog that opens as large as the screen (then it must stand
# maximised and whole on the screen instead of exactly on it).
drag_off=0 past_screen="" maximises_screen_sized=0
case "$PN_WM" in
  xfwm4)
    # xfwm4 maximises a window that maps as large as the screen.
    maximises_screen_sized=1
    ;;
  mutter)
    # mutter leaves a dragged and resized window a few pixels off the aim
    # (seen: 1 right, 6 up), and keeps every window within the screen.
    drag_off=8 past_screen="$PN_SCREEN_W $PN_SCREEN_H"
    ;;
  kwin_x11)
    # KWin keeps every window within the screen.
    past_screen="$PN_SCREEN_W $PN_SCREEN_H"
    ;;
esac
pn_write_settings "$PN_DIR/PN014.sav" 1200 900 7200 4800 15360 11520 0

# Opens a dialog through a pop-up menu: KEY opens the menu, MOVES reach the item.
open_dialog() {
  local title=$1 key=$2
  shift 2
  pn_key "$key"
  pn_wait_popup >/dev/null || return 1
  pn_key "$@" Return
  pn_wait_window "$title"
}
# Text > Style > Custom, the last item of the submenu.
open_style() { open_dialog 'Style (Custom)' F6 Down Right Up; }
# Esc closes the dialog; what it leaves open afterwards.
esc_closes() {
  pn_key Escape
  pn_check "Esc closes $1" pn_wait_gone "$1"
  pn_check "and opens no File menu" pn_stays 1 pn_no_popup
}

pn_start
pn_wait_state "$PN_MAIN" Normal

sty=$(open_style) || { pn_fail "the style dialog did not open"; exit 1; }
read -r _ _ w h <<<"$(pn_outer_geometry "$sty")"
# A client area of 560 x 320 pixels inside the frame, centred.
pn_expect_geometry "first opening centred, frame included" "$sty" \
  "$(((PN_SCREEN_W - w) / 2)) $(((PN_SCREEN_H - h) / 2)) $w $h"
pn_expect_eq "its client area" "560x320" "$(xwininfo -id "$sty" | awk '/^ *Width/ {w=$2} /^ *Height/ {h=$2} END {print w "x" h}')"

# The frame's width and height.
fw=$((w - 560)) fh=$((h - 320))
read -r x y _ _ <<<"$(pn_outer_geometry "$sty")"
pn_check "dragged by its title bar" pn_drag "$sty" $((100 - x)) $((100 - y))
xdotool windowsize "$sty" 640 400
pn_wait_geometry "$sty" "100 100 $((640 + fw)) $((400 + fh))" >/dev/null
read -r mx my mw mh <<<"$(pn_wait_settled "$sty")"
near_aim() { [ $((${1#-} <= drag_off)) = 1 ] && [ $((${2#-} <= drag_off)) = 1 ]; }
pn_check "moved near the aim ($mx $my)" near_aim $((mx - 100)) $((my - 100))
pn_expect_eq "resized" "$((640 + fw)) $((400 + fh))" "$mw $mh"
moved="$mx $my $mw $mh"
esc_closes 'Style (Custom)'
for n in 1 2; do
  sty=$(open_style) || { pn_fail "the style dialog did not open again"; exit 1; }
  pn_expect_geometry "opening $n: the same outer place and size" "$sty" "$moved"
  pn_key Escape
  pn_wait_gone 'Style (Custom)'
done

# Larger than the screen: a window manager lets a window be made so.
sty=$(open_style) || { pn_fail "the style dialog did not open again"; exit 1; }
pn_drag "$sty" -100 -100
xdotool windowsize "$sty" 1400 1000
pn_expect_geometry "made larger than the screen" "$sty" "0 0 ${past_screen:-$((1400 + fw)) $((1000 + fh))}"
pn_key Escape
pn_wait_gone 'Style (Custom)'
sty=$(open_style) || { pn_fail "the style dialog did not open again"; exit 1; }
if [ "$maximises_screen_sized" = 1 ]; then
  maximised_on_screen() {
    local x y w h
    xprop -id "$sty" _NET_WM_STATE | grep -q _NET_WM_STATE_MAXIMIZED_HORZ || return 1
    xprop -id "$sty" _NET_WM_STATE | grep -q _NET_WM_STATE_MAXIMIZED_VERT || return 1
    read -r x y w h <<<"$(pn_wait_settled "$sty")"
    [ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $((x + w)) -le "$PN_SCREEN_W" ] &&
      [ $((y + h)) -le "$PN_SCREEN_H" ]
  }
  pn_check "a size larger than the screen comes back maximised on the screen" maximised_on_screen
else
  pn_expect_geometry "a size larger than the screen comes back as the screen" "$sty" \
    "0 0 $PN_SCREEN_W $PN_SCREEN_H"
fi
pn_shot style-reduced
esc_closes 'Style (Custom)'

# Text > Stamp > Custom.
if open_dialog 'Stamp (Custom)' F6 Down Down Right Up >/dev/null; then
  esc_closes 'Stamp (Custom)'
else
  pn_fail "the stamp dialog did not open"
fi
# Text > Input (Text): the file dialog.
if open_dialog 'Input (Text)' F6 Down Down Down >/dev/null; then
  esc_closes 'Input (Text)'
else
  pn_fail "the file dialog did not open"
fi
# File > Font > Font (Custom): the font dialog.
if open_dialog 'Select Font' Escape Down Right >/dev/null; then
  esc_closes 'Select Font'
else
  pn_fail "the font dialog did not open"
fi
# File > Font > Label (Custom).
if open_dialog 'Label (Custom)' Escape Down Right Down >/dev/null; then
  esc_closes 'Label (Custom)'
else
  pn_fail "the label size dialog did not open"
fi

pn_key Escape
pn_wait_popup >/dev/null
pn_key x
pn_wait_window 'P-Note (Save)' >/dev/null
pn_key Tab space
pn_check "Cancel at the exit ends the program" pn_wait_exit 5
pn_check "the settings file is left as it was" pn_settings_unchanged
