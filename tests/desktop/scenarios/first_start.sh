# First start without a settings file: a window of 480 x 320 pixels, frame
# included, in the middle of the screen; an empty PN014.sav is left behind;
# End and OK save the window where it stands.
pn_begin first_start

pn_start
pn_check "the main window is shown" pn_wait_state "$PN_MAIN" Normal
pn_expect_geometry "outer rectangle, frame included" "$PN_MAIN" "272 224 480 320"
pn_expect_eq "an empty settings file is created" 0 "$(stat -c %s "$PN_DIR/PN014.sav")"
pn_shot started

pn_check "End and OK end the program" pn_end_with_save
# 272, 224, 480, 320 pixels at 15 twips each.
pn_expect_eq "saved geometry in twips" "4080 3360 7200 4800" "$(pn_settings_geometry)"
pn_expect_eq "saved screen size in twips" "15360 11520" \
  "$(pn_settings_int32 16) $(pn_settings_int32 20)"
