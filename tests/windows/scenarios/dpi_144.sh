# Windows at 150 % (144 dots per inch, the prefix's LogPixels): the main
# window keeps its place and size through a save and the next start, and the
# saved twips are those of the same window the next time.
pn_wine_begin dpi_144 "dpi" dpi144
wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 144 /f >/dev/null 2>&1
wineserver -w

pn_wine_start
pn_wait_state "$PN_MAIN" Normal || true
shown=$(pn_outer_geometry "$PN_MAIN")
pn_check "End and OK end the program" pn_wine_end ok
saved=$(pn_settings_geometry)

pn_wine_start
pn_expect_geometry "the next start puts the window where it was" "$PN_MAIN" "$shown"
pn_check "End and OK end it again" pn_wine_end ok
pn_expect_eq "the same twips are saved" "$saved" "$(pn_settings_geometry)"
echo "  (at 144 dpi: window $shown pixels, saved $saved twips)"
