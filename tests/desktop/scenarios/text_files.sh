# Input (Text) and Output (Text) on a real desktop. A name typed with double
# quotes writes exactly that file; Output onto the settings file is refused
# with a message and the file stays as it was; typing /proc/ into the name
# field (as root, where the dialog could read /proc/kmsg to tell its type)
# leaves the dialog answering, and Esc closes it.
pn_begin text_files
pn_write_settings "$PN_DIR/PN014.sav" 1200 900 7200 4800 15360 11520 0
out="$PN_DIR/out"
mkdir -p "$out"
printf 'kept' >"$out/victim.txt"
no_popup() { [ -z "$(pn_popups)" ]; }
# The message box has the platform's caption, the program's name; it is found
# in the window manager's list.
message_shown() { wmctrl -l | grep -q ' pollen-note$'; }
wait_for() {
  for _ in $(seq 50); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}
# Waits up to 5 s for FILE to hold exactly TEXT.
file_holds() {
  for _ in $(seq 50); do
    [ -f "$1" ] && [ "$(cat "$1")" = "$2" ] && return 0
    sleep 0.1
  done
  return 1
}
# Text > Input (Text) or Output (Text): F6 opens the Text menu.
open_file_dialog() {
  local title=$1
  pn_key F6
  pn_wait_popup >/dev/null || return 1
  if [ "$title" = 'Input (Text)' ]; then pn_key Down Down Down Return; else pn_key Down Down Down Down Return; fi
  pn_wait_window "$title"
}

pn_start
pn_wait_state "$PN_MAIN" Normal
xdotool type --delay 10 'page text'

# The name field has the focus: the name is typed as it stands.
if open_file_dialog 'Output (Text)' >/dev/null; then
  xdotool type --delay 10 "$out/my \"victim.txt"
  pn_key Return
  pn_check "the dialog takes the name" pn_wait_gone 'Output (Text)'
  pn_check "the file named holds the page" file_holds "$out/my \"victim.txt" 'page text'
  pn_expect_eq "the file after the quote is untouched" kept "$(cat "$out/victim.txt")"
else
  pn_fail "the Output dialog did not open"
fi

if open_file_dialog 'Output (Text)' >/dev/null; then
  xdotool type --delay 10 "$PN_DIR/PN014.sav"
  pn_key Return
  if wait_for message_shown; then
    pn_shot refused
    pn_key Return
    pn_check "the message closes" wait_for eval '! message_shown'
  else
    pn_fail "no message about the settings file"
  fi
  pn_check "the settings file is unchanged" pn_settings_unchanged
else
  pn_fail "the Output dialog did not open again"
fi

if [ "$(id -u)" -eq 0 ]; then
  for title in 'Input (Text)' 'Output (Text)'; do
    if open_file_dialog "$title" >/dev/null; then
      xdotool type --delay 30 '/proc/'
      # The dialog has listed the folder when its completions show.
      pn_check "$title lists /proc/ and shows its completions" pn_wait_popup 10
      pn_shot "proc_${title%% *}"
      # The first Esc closes the list of completions, the second the dialog.
      pn_key Escape
      pn_check "$title answers after /proc/: Esc closes its completions" wait_for no_popup
      pn_key Escape
      pn_check "and Esc closes the dialog" pn_wait_gone "$title" 5
      pn_check "and no menu opens" pn_stays 1 no_popup
    else
      pn_fail "the $title dialog did not open"
    fi
  done
else
  echo "  (not root: the /proc/ case needs root to be able to read /proc/kmsg)"
fi

pn_check "the program still runs" pn_running
