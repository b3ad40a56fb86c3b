# Esc and the right mouse button on a real desktop. Esc that closes a pop-up
# menu, the page's own context menu included, is used up whole (its release
# opens no File menu); Esc does nothing in the confirmation and version
# dialogs, the save question included; a right click on a menu item picks
# nothing.
pn_begin keys_and_menus
pn_write_settings "$PN_DIR/PN014.sav" 1200 900 7200 4800 15360 11520 0

one_window() { [ "$(pn_windows "$1" | wc -l)" -eq 1 ]; }
# What must not happen is looked for this long (pn_stays).
quiet=1

pn_start
pn_wait_state "$PN_MAIN" Normal

pn_key F8
pn_check "F8 opens the Delete menu" pn_wait_popup
pn_key Escape
pn_check "Esc closes the Delete menu" pn_wait_no_popup
pn_check "and opens nothing" pn_stays $quiet pn_no_popup

pn_key Escape
pn_check "Esc on the main window opens the File menu" pn_wait_popup
pn_key Escape
pn_check "Esc closes the File menu" pn_wait_no_popup
pn_check "and opens nothing" pn_stays $quiet pn_no_popup

# The page box's own context menu: Esc closes it, and its release opens no
# File menu. 300, 240 is inside the page box.
pn_click 300 240 3
pn_check "a right click on the page opens its context menu" pn_wait_popup
pn_key Escape
pn_check "Esc closes the page's context menu" pn_wait_no_popup
pn_check "and opens nothing" pn_stays $quiet pn_no_popup

pn_key F8
read -r _ mx my mw mh <<<"$(pn_wait_popup)"
# "Delete (This Page)" is the upper of the menu's two items.
pn_click $((mx + mw / 2)) $((my + mh / 4)) 3
pn_check "a right click on Delete (This Page) opens no question" \
  pn_stays $quiet pn_no_window 'P-Note (Delete)'
pn_click $((mx + mw / 2)) $((my + mh / 4)) 1
pn_check "a left click on it asks" pn_wait_window 'P-Note (Delete)'
pn_key Escape
pn_check "Esc leaves the Delete question open" pn_stays $quiet one_window 'P-Note (Delete)'
pn_check "and opens no menu" pn_no_popup
pn_key Tab space
pn_check "Cancel closes it" pn_wait_gone 'P-Note (Delete)'

pn_key Escape
pn_wait_popup >/dev/null
pn_key a
pn_check "Version(&A) opens the version dialog" pn_wait_window 'P-Note (Version)'
pn_key Escape
pn_check "Esc leaves the version dialog open" pn_stays $quiet one_window 'P-Note (Version)'
pn_key Return
pn_check "OK closes it" pn_wait_gone 'P-Note (Version)'

pn_key Escape
pn_wait_popup >/dev/null
pn_key x
pn_check "End(&X) asks whether to save" pn_wait_window 'P-Note (Save)'
pn_key Escape
pn_check "Esc neither ends the program" pn_stays $quiet pn_running
pn_check "nor closes the save question" one_window 'P-Note (Save)'
pn_key Tab space
pn_check "Cancel ends the program" pn_wait_exit 5
pn_check "the settings file is left as it was" pn_settings_unchanged
