# The program from a folder whose name is Japanese (outside the ANSI code
# page of wine's default locale): typed ASCII and pasted Japanese text, pages
# stepped with F1 to F4, End and OK keep the texts in PN014.sav beside the
# .exe, the Japanese in code page 932; a second start brings the first
# window back and ends; Cancel in the save question leaves the file as it was.
pn_wine_begin japanese_folder "ポレン帳"
ascii="typed from a Japanese folder"
title() { pn_wait_window "Pollen-Note (Page.$1/20)" 5; }

pn_wine_start
xdotool type --delay 20 "$ascii "
# The X clipboard, which wine hands to the program, holds 日本語 while xclip runs.
printf '日本語' | xclip -quiet -selection clipboard >/dev/null 2>&1 &
PN_PIDS+=("$!")
sleep 0.3
pn_key ctrl+v
# F4 forward five, F3 forward one, F2 back one, F1 back five (to the first).
pn_key F4
pn_check "F4 shows page 6" title 6
xdotool type --delay 20 "on page six"
pn_key F3
pn_check "F3 shows page 7" title 7
pn_key F2
pn_check "F2 shows page 6 again" title 6
pn_key F1
pn_check "F1 shows page 1" title 1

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
pn_wine_start
xdotool type --delay 20 " not kept"
pn_check "End and Cancel end the program" pn_wine_end cancel
pn_check "Cancel leaves PN014.sav as it was" pn_settings_unchanged
