# A maximised start, un-maximised once the window manager has maximised it:
# the normal-state window stands exactly where the settings file says, frame
# included; saved while maximised, and again after un-maximising, the four
# numbers come back unchanged. A corner move while maximised restores the
# window first and puts its normal size in the corner.
. "$PN_ROOT/tests/desktop/wm_wait.sh"
pn_begin start_maximised
# 80, 60, 480 x 320 pixels on this 1024 x 768 screen, StartMode 2.
pn_write_settings "$PN_DIR/PN014.sav" 1200 900 7200 4800 15360 11520 2

pn_start
pn_check "starts maximised over the screen" pn_wait_maximised "$PN_MAIN"
pn_check "End and OK while maximised end the program" pn_end_with_save
pn_expect_eq "saved while maximised: the normal geometry" "1200 900 7200 4800" \
  "$(pn_settings_geometry)"

pn_start
pn_check "starts maximised again" pn_wait_maximised "$PN_MAIN"
wmctrl -i -r "$PN_MAIN" -b remove,maximized_vert,maximized_horz
pn_check "un-maximised" pn_wait_normal "$PN_MAIN"
pn_expect_geometry "un-maximised outer rectangle" "$PN_MAIN" "80 60 480 320"
pn_shot un-maximised
pn_check "End and OK end the program" pn_end_with_save
pn_expect_eq "saved geometry" "1200 900 7200 4800" "$(pn_settings_geometry)"
# Offset 54: after the font name "Terminal" that start-up stores back.
pn_expect_eq "start mode kept" 2 "$(pn_settings_byte 54)"

pn_start
pn_check "starts maximised a third time" pn_wait_maximised "$PN_MAIN"
# File > Move > Lower right.
pn_key Escape
pn_wait_popup >/dev/null
pn_key Down Down Down Right Down Down Down Return
pn_check "the corner move restores the window" pn_wait_normal "$PN_MAIN"
# 15360 - 7200 - 12 and 11520 - 4800 - 12 twips: 543 and 447 pixels.
pn_expect_geometry "the normal size in the lower right corner" "$PN_MAIN" "543 447 480 320"
pn_check "End and OK end the program" pn_end_with_save
pn_expect_eq "saved in the corner" "8145 6705 7200 4800" "$(pn_settings_geometry)"
