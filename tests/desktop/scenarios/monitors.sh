# Two monitors on one screen (RandR 1.5): the main window comes back on the
# monitor it was saved on, a first start is centred on the primary monitor
# wherever it lies, a corner move reaches the corner of the window's own
# monitor, the Style and Stamp editors and a calendar without a place of its
# own open centred on the main window's monitor, a layout that
# leaves the saved place on no monitor brings the window back in reach, and
# at QT_SCALE_FACTOR=2 the second monitor's places hold to the screen's pixel.
# One screen large enough for every layout below.
PN_SCREEN_W=5120
PN_SCREEN_H=2160
pn_begin monitors
. "$PN_ROOT/tests/desktop/monitors.sh"
command -v xrandr >/dev/null || { echo "xrandr is missing; scripts/deps.sh installs it" >&2; exit 1; }

# In pixels at 15 twips each; the default window is 480 x 320 pixels.
start_normal() {
  pn_start
  pn_wait_state "$PN_MAIN" Normal
}

# Layout A, the primary on the left: saved on the right-hand monitor, the
# window comes back there, and is saved there again.
pn_set_monitors '*L 1920x1080+0+0' 'R 1280x1024+1920+0'
pn_write_settings "$PN_DIR/PN014.sav" 36000 4500 7200 4800 28800 16200 0
start_normal
pn_expect_geometry "A: back on the right-hand monitor" "$PN_MAIN" "2400 300 480 320"
pn_shot a-restored

# centred_on WID X Y W H: the window's outer rectangle stands centred on the
# monitor at X, Y of W x H pixels, to a pixel (the halves are of twips);
# prints the rectangle.
centred_on() {
  local x y w h
  read -r x y w h <<<"$(pn_outer_geometry "$1")"
  echo "$x $y $w $h"
  local dx=$((x - $2 - ($4 - w) / 2)) dy=$((y - $3 - ($5 - h) / 2))
  [ "$dx" -ge -1 ] && [ "$dx" -le 1 ] && [ "$dy" -ge -1 ] && [ "$dy" -le 1 ]
}
# expect_centred TITLE X Y W H: the window titled TITLE opens so.
expect_centred() {
  local id title=$1
  shift
  id=$(pn_wait_window "$title") || { pn_fail "$title did not open"; return; }
  for _ in $(seq 20); do centred_on "$id" "$@" >/dev/null && break; sleep 0.1; done
  pn_check "$title centred on the monitor at $1, $2 ($(centred_on "$id" "$@"))" \
    centred_on "$id" "$@"
}

# Text > Style > Custom and Text > Stamp > Custom open centred on the main
# window's monitor.
pn_key F6
pn_wait_popup >/dev/null
pn_key Down Right Up Return
expect_centred 'Style (Custom)' 1920 0 1280 1024
pn_shot a-style
pn_key Escape
pn_wait_gone 'Style (Custom)'
pn_key F6
pn_wait_popup >/dev/null
pn_key Down Down Right Up Return
expect_centred 'Stamp (Custom)' 1920 0 1280 1024
pn_key Escape
pn_wait_gone 'Stamp (Custom)'

# File > Move > Upper left and Lower right: that monitor's corners, 12 twips
# (one pixel) in.
wmctrl -i -a "$PN_MAIN"
pn_key Escape
pn_wait_popup >/dev/null
pn_key Down Down Down Right Down Down Down Return
pn_expect_geometry "A: lower right of the right-hand monitor" "$PN_MAIN" "2719 703 480 320"
pn_key Escape
pn_wait_popup >/dev/null
pn_key Down Down Down Right Return
pn_expect_geometry "A: upper left of the right-hand monitor" "$PN_MAIN" "1921 1 480 320"
pn_shot a-corner
pn_check "End saves" pn_end_with_save
# Saved at the pixel it stands on.
pn_expect_eq "saved on the right-hand monitor" "28815 15 7200 4800" "$(pn_settings_geometry)"
start_normal
pn_expect_geometry "A: the next start there again" "$PN_MAIN" "1921 1 480 320"
pn_check "End saves" pn_end_with_save

# Layout B, the primary on the right: a first start is centred on it.
rm -f "$PN_DIR/PN014.sav"
pn_set_monitors 'L 1920x1080+0+0' '*R 1280x1024+1920+0'
start_normal
pn_expect_geometry "B: a first start centred on the primary" "$PN_MAIN" "2320 352 480 320"
pn_shot b-first
pn_check "End saves" pn_end_with_save

# The calendar open with no place of its own: centred on the main window's
# monitor (B, the main window on the primary right-hand one).
pn_write_settings "$PN_DIR/PN014.sav" 36000 4500 7200 4800 19200 15360 0 70000 70000 1
start_normal
pn_expect_geometry "B: back on the primary" "$PN_MAIN" "2400 300 480 320"
expect_centred "$(date +%Y)年 $(date +%-m)月" 1920 0 1280 1024
pn_shot b-calendar
pn_check "End saves" pn_end_with_save

# Lower left of a lone 1920 x 1080 monitor, then a 1024 x 768 one on its left
# (layout E): the place lies on no monitor; the window stands at the lower
# left of the primary, whole and in reach.
pn_write_settings "$PN_DIR/PN014.sav" 12 11388 7200 4800 28800 16200 0
pn_set_monitors 'L 1024x768+0+0' '*R 1920x1080+1024+0'
start_normal
pn_expect_geometry "E: in reach on the primary" "$PN_MAIN" "1025 759 480 320"
pn_shot e-reach
pn_check "End saves" pn_end_with_save

# A maximised start saved on the right-hand monitor maximises there (A).
pn_set_monitors '*L 1920x1080+0+0' 'R 1280x1024+1920+0'
pn_write_settings "$PN_DIR/PN014.sav" 36000 4500 7200 4800 28800 16200 2
pn_start
pn_expect_geometry "A: maximised on the right-hand monitor" "$PN_MAIN" "1920 0 1280 1024"
pn_shot a-maximised
pn_check "End saves" pn_end_with_save
pn_expect_eq "A: the normal place kept" "36000 4500 7200 4800" "$(pn_settings_geometry)"

# F: 4400 pixels are 66000 twips, past the 65500 the one-screen rules centre
# beyond; on the second monitor the place stands.
pn_set_monitors '*L 2560x1440+0+0' 'R 2560x1440+2560+0'
pn_write_settings "$PN_DIR/PN014.sav" 66000 4500 7200 4800 38400 21600 0
start_normal
pn_expect_geometry "F: back at 4400 on the right-hand monitor" "$PN_MAIN" "4400 300 480 320"
pn_check "End saves" pn_end_with_save

# V: stacked, the primary below.
pn_set_monitors 'T 1920x1080+0+0' '*B 1920x1080+0+1080'
pn_write_settings "$PN_DIR/PN014.sav" 10800 22500 7200 4800 28800 16200 0
start_normal
pn_expect_geometry "V: back on the lower monitor" "$PN_MAIN" "720 1500 480 320"
pn_check "End saves" pn_end_with_save

# D: a smaller monitor lower on the left; Upper left there is its corner.
pn_set_monitors 'L 1280x720+0+360' '*R 1920x1080+1280+0'
pn_write_settings "$PN_DIR/PN014.sav" 1500 10500 7200 4800 28800 16200 0
start_normal
pn_expect_geometry "D: back on the left-hand monitor" "$PN_MAIN" "100 700 480 320"
pn_key Escape
pn_wait_popup >/dev/null
pn_key Down Down Down Right Return
pn_expect_geometry "D: upper left of the left-hand monitor" "$PN_MAIN" "1 361 480 320"
pn_shot d-corner
pn_check "End saves" pn_end_with_save

# At a scale of 2 each monitor's origin stays where it is and only the
# distance from it doubles: layout A, saved at 2000, 100 of the program's
# pixels on the right-hand monitor (device 2080, 200), and layout B's first
# start centred on the primary.
export QT_SCALE_FACTOR=2
pn_set_monitors '*L 1920x1080+0+0' 'R 1280x1024+1920+0'
pn_write_settings "$PN_DIR/PN014.sav" 30000 1500 3600 2400 14400 8100 0
start_normal
pn_expect_geometry "A at scale 2: back on the right-hand monitor" "$PN_MAIN" "2080 200 480 319"
pn_shot a2-restored
pn_check "End saves" pn_end_with_save
pn_expect_eq "A at scale 2: saved as it stood" "30000 1500 3600 2392" "$(pn_settings_geometry)"

rm -f "$PN_DIR/PN014.sav"
pn_set_monitors 'L 1920x1080+0+0' '*R 1280x1024+1920+0'
start_normal
for _ in $(seq 20); do centred_on "$PN_MAIN" 1920 0 1280 1024 >/dev/null && break; sleep 0.1; done
pn_check "B at scale 2: a first start centred on the primary ($(centred_on "$PN_MAIN" 1920 0 1280 1024))" \
  centred_on "$PN_MAIN" 1920 0 1280 1024
pn_shot b2-first
pn_check "End saves" pn_end_with_save
