# The program from a folder whose name is Japanese (outside the ANSI code
# page of wine's default locale): typed ASCII and pasted Japanese text, pages
# stepped with F1 to F4, End and OK keep the texts in PN014.sav beside the
# .exe, the Japanese in code page 932; a second start brings the first
# window back and ends; Cancel in the save question leaves the file as it was.
pn_wine_begin japanese_folder "ポレン帳"
ascii="typed from a Japanese folder"
title() { pn_wait_window "Pollen-Note (Page.$1/20)" 5; }
# The X clipboard, which wine hands to the program, holds 日本語 while xclip runs.
printf '日本語' | xclip -quiet -selection clipboard >/dev/null 2>&1 &
PN_PIDS+=("$!")
# What the user does on both builds: ASCII typed and Japanese pasted on page 1,
# F4 to page 6 and text there, F3, F2, F1 back to page 1, and the first style
# text of the Text menu (F6, Style) inserted there. $1 waits for a menu.
steps() {
  xdotool type --delay 20 "$ascii "
  pn_key ctrl+v
  pn_key F4
  pn_check "F4 shows page 6" title 6
  xdotool type --delay 20 "on page six"
  pn_key F3
  pn_check "F3 shows page 7" title 7
  pn_key F2
  pn_check "F2 shows page 6 again" title 6
  pn_key F1
  pn_check "F1 shows page 1" title 1
  pn_key F6
  for _ in $(seq 50); do "$1" && break; sleep 0.1; done
  pn_key Down Right Return
}
linux_popup() { [ -n "$(pn_popups)" ]; }

pn_wine_start
steps pn_wine_popup

# Output (Text): the page in code page 932.
out="$PN_ROOT/build/wine/japanese_folder/out.txt"
pn_key F6
for _ in $(seq 50); do pn_wine_popup && break; sleep 0.1; done
pn_key Down Down Down Down Return
if pn_wait_window 'Output (Text)' 10 >/dev/null; then
  xdotool type --delay 20 "Z:${out//\//\\}"
  pn_key Return
  for _ in $(seq 50); do [ -s "$out" ] && break; sleep 0.1; done
  pn_check "Output writes the page in code page 932" grep -qaF "$(printf '%s \x93\xfa\x96\x7b\x8c\xea' "$ascii")" "$out"
else
  pn_fail "the Output dialog did not open"
fi

# Minimised, the window comes back when the program is started again; the
# second copy ends by itself and one window remains.
xdotool windowminimize "$PN_MAIN"
pn_wait_state "$PN_MAIN" Iconic || true
first=$PN_PROGRAM_PID
pn_wine_launch
second_ended() { pn_wait_exit 15; }
pn_check "a second start ends by itself" second_ended
pn_check "and brings the first window back" pn_wait_state "$PN_MAIN" Normal 10
pn_expect_eq "one main window" 1 "$(pn_windows "$PN_MAIN_TITLE" | wc -l)"
PN_PROGRAM_PID=$first

pn_check "End and OK end the program" pn_wine_end ok
pn_check "PN014.sav beside the .exe holds the ASCII text" pn_wine_sav_holds "$ascii"
pn_check "the text of page 6" pn_wine_sav_holds "on page six"
pn_check "and 日本語 in code page 932" pn_wine_sav_holds '\x93\xfa\x96\x7b\x8c\xea'

cp "$PN_DIR/PN014.sav" "$PN_DIR/given.sav"
cp "$PN_DIR/PN014.sav" "$PN_ROOT/build/wine/japanese_folder/windows.sav"
pn_wine_start
xdotool type --delay 20 " not kept"
pn_check "End and Cancel end the program" pn_wine_end cancel
pn_check "Cancel leaves PN014.sav as it was" pn_settings_unchanged

# The Linux build after the same steps writes the same record, field for
# field, but for the window's geometry, the screen size and the calendar's
# place (the first 32 bytes).
linux=$PN_ROOT/${PN_BUILD:-build/test}/pollen-note
if [ -x "$linux" ]; then
  wine_dir=$PN_DIR
  PN_DIR="$PN_ROOT/build/wine/japanese_folder/linux"
  mkdir -p "$PN_DIR/runtime"
  chmod 700 "$PN_DIR/runtime"
  cp "$linux" "$PN_DIR/pollen-note"
  pn_start
  pn_wait_focus "$PN_MAIN" 5 || true
  steps linux_popup
  pn_check "the Linux build ends with End and OK" pn_end_with_save
  pn_check "and writes the same record as the Windows build" \
    cmp -s <(tail -c +33 "$PN_DIR/PN014.sav") <(tail -c +33 "$PN_ROOT/build/wine/japanese_folder/windows.sav")
  PN_DIR=$wine_dir
else
  echo "  (no Linux build at $linux: the comparison with it is left out)"
fi
