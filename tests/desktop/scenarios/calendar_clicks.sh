# Clicks on a day of the calendar on a real desktop: a double-click types the
# date once; a click further apart than the double-click time types it again.
pn_begin calendar_clicks
# What a window manager may do differently: the calendar's frame (openbox's:
# 1 pixel at the sides and the bottom, a title bar of 20).
frame_left=1 frame_top=20 cld_outer="212 130"
case "$PN_WM" in
  mutter)
    # A title bar of 35 pixels for the tool window and no visible border.
    frame_left=0 frame_top=35 cld_outer="210 144"
    ;;
esac
# The calendar open at the start, its frame at 600, 360 pixels.
pn_write_settings "$PN_DIR/PN014.sav" 1200 900 7200 4800 15360 11520 0 9000 5400 1

year=$(date +%Y) month=$(date +%-m)
pn_start
pn_wait_state "$PN_MAIN" Normal
cld=$(pn_wait_window "$year年 ${month}月") || { pn_fail "the calendar did not open"; exit 1; }
pn_expect_geometry "the calendar in its place" "$cld" "600 360 $cld_outer"
# Day cell 14, the third row's Sunday, always holds a day: 15 less the
# weekday of the 1st.
day=$((15 - $(date -d "$(date +%Y-%m-01)" +%w)))
date_text="$year年${month}月${day}日"
# Its middle, from the calendar's client area.
cell_x=$((600 + frame_left + 12)) cell_y=$((360 + frame_top + 56))

xdotool mousemove --sync "$cell_x" "$cell_y" click --repeat 2 --delay 120 1
# Twice the double-click time apart, by the clock: the gap is what is tested.
sleep 0.8
xdotool click 1
xdotool mousemove 0 0
pn_shot clicked
wmctrl -i -a "$PN_MAIN"
pn_check "End and OK end the program" pn_end_with_save

saved_holds() { LC_ALL=C grep -aqF -- "$(printf '%s' "$1" | iconv -f UTF-8 -t CP932)" "$PN_DIR/PN014.sav"; }
pn_check "the double-click and the click typed the date twice" saved_holds "$date_text$date_text"
pn_check "not three times" eval '! saved_holds "$date_text$date_text$date_text"'
