# The zip as a Windows user gets it: unpacked into a new wine prefix's world,
# with no build folder anywhere on its path, the program starts, keeps typed
# text through End and OK in PN014.sav beside the .exe, and the next start
# reads it back (a second End and OK saves the same text again).
pn_wine_begin zip_fresh_prefix "unpacked" fresh
pn_check "the program's folder is outside build/" [ "${PN_DIR#*/build/}" = "$PN_DIR" ]
text="typed in the unpacked zip"

pn_wine_start
xdotool type --delay 20 "$text"
pn_check "End and OK end the program" pn_wine_end ok
pn_expect_eq "exit status" 0 "$PN_EXIT_STATUS"
pn_check "PN014.sav is beside pollen-note.exe" [ -f "$PN_DIR/PN014.sav" ]
pn_check "and holds the typed text" pn_wine_sav_holds "$text"

cp "$PN_DIR/PN014.sav" "$PN_DIR/first.sav"
pn_wine_start
pn_check "the next start ends with End and OK" pn_wine_end ok
pn_check "with the text read back and saved again" pn_wine_sav_holds "$text"
