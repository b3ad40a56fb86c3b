# Clicks on a day of the calendar on a real desktop: a double-click types the
# date once; a click further apart than the double-click time types it again.
pn_begin calendar_clicks
# The calendar open at the start, its frame at 600, 360 pixels.
pn_write_settings "$PN_DIR/PN014.sav" 1200 900 7200 4800 15360 11520 0 9000 5400 1

year=$(date +%Y) month=$(date +%-m)
pn_start
pn_wait_state "$PN_MAIN" Normal
cld=$(pn_wait_window "$year年 ${month}月") || { pn_fail "the calendar did not open"; exit 1; }
# The window manager's frame, whatever its size: the client area is 210 x 109.
read -r fl fr ft fb <<<"$(pn_frame_extents "$cld")"
pn_expect_geometry "the calendar in its place" "$cld" \
  "600 360 $((210 + fl + fr)) $((109 + ft + fb))"
# Day cell 14, the third row's Sunday, always holds a day: 15 less the
# weekday of the 1st.
day=$((15 - $(date -d "$(date +%Y-%m-01)" +%w)))
date_text="$year年${month}月${day}日"
# Its middle, from the calendar's client area.
cell_x=$((600 + fl + 12)) cell_y=$((360 + ft + 56))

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
