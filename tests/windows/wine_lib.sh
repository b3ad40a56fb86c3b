# Functions for the wine scenarios (tests/windows/scenarios/), sourced after
# tests/desktop/lib.sh: the Windows program from the zip of
# scripts/package-windows.sh, unpacked into a folder of the scenario's own and
# run under wine on the scenario's private X server with openbox. The checks,
# keys and waits are lib.sh's.
#
# A scenario calls `pn_wine_begin <name> <folder name> [prefix]`, then
# pn_wine_start (PN_MAIN is then the main window's X id) and the lib.sh
# functions; PN_DIR is the program's folder, so lib.sh's settings-file
# functions read the PN014.sav beside the .exe. On exit wineserver is stopped
# and the folders the scenario made outside build/ are removed.

PN_WINE_ZIP=${PN_WINE_ZIP:-$(ls "$PN_ROOT"/build/windows/pollen-note-*-windows-x64.zip 2>/dev/null | head -n 1)}
PN_WINE_TEMP=""   # a folder outside build/, removed on exit

pn_wine_stop() {
  [ -n "${WINEPREFIX:-}" ] && wineserver -k >/dev/null 2>&1 || true
  [ -z "$PN_WINE_TEMP" ] || rm -rf "$PN_WINE_TEMP"
}

# pn_wine_begin NAME FOLDER [PREFIX]: unpacks the zip into
# build/wine/NAME/FOLDER (FOLDER may hold any characters) and starts a
# private desktop. PREFIX "fresh" puts a new wine prefix and the unpacked
# program in a temporary folder outside build/; any other PREFIX (default
# "desktop") is the suite's own build/windows/wineprefix-PREFIX, made once.
# Exits 77 when no X server starts.
pn_wine_begin() {
  local name=$1 folder=$2 prefix=${3:-desktop} base
  trap 'status=$?; pn_wine_stop; (exit $status); pn_on_exit' EXIT
  trap 'exit 143' TERM INT
  if [ -z "$PN_WINE_ZIP" ]; then
    echo "  FAIL - no zip in build/windows; run scripts/package-windows.sh first"
    exit 1
  fi
  if [ "$prefix" = fresh ]; then
    PN_WINE_TEMP=$(mktemp -d /tmp/pollen-note-zip.XXXXXX)
    base=$PN_WINE_TEMP
    export WINEPREFIX="$PN_WINE_TEMP/wineprefix"
  else
    base="$PN_ROOT/build/wine/$name"
    rm -rf "$base"
    export WINEPREFIX="$PN_ROOT/build/windows/wineprefix-$prefix"
  fi
  # No mono or gecko installer pops up in a new prefix; logs stay small.
  export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  mkdir -p "$base/$folder"
  (cd "$base/$folder" && unzip -q "$PN_WINE_ZIP")
  PN_DIR="$base/$folder/$(basename "$PN_WINE_ZIP" .zip)"
  if ! pn_desktop_start "$base"; then exit 77; fi
  # A new prefix is made before the program starts, so its first start is
  # not what the scenario times.
  timeout 120 wineboot -i >/dev/null 2>&1 || { echo "  FAIL - wineboot did not finish"; exit 1; }
}

# Starts the program from its folder without waiting for a window.
pn_wine_launch() {
  (cd "$PN_DIR" && exec wine pollen-note.exe) >>"$PN_DIR/../program.log" 2>&1 &
  PN_PROGRAM_PID=$!
  PN_PIDS+=("$PN_PROGRAM_PID")
}

# Starts the program and waits (up to 30 s: wine starts slowly) until its main
# window is managed and has the focus.
pn_wine_start() {
  pn_wine_launch
  PN_MAIN=$(pn_wait_window "$PN_MAIN_TITLE" 30) || { echo "  FAIL - the main window did not appear"; exit 1; }
  pn_wait_focus "$PN_MAIN" 10 || true
}

# True while a pop-up (a menu) of the program is shown: under wine its
# windows are of the class pollen-note.exe.
pn_wine_popup() {
  local w
  for w in $(xdotool search --onlyvisible --class '^pollen-note\.exe$' 2>/dev/null); do
    xwininfo -id "$w" | grep -q 'Override Redirect State: yes' && return 0
  done
  return 1
}

# pn_wine_end ok|cancel: End(&X) from the File menu (Esc opens it), the save
# question answered with OK (Return) or Cancel (Tab, space); waits for the
# program to end.
pn_wine_end() {
  local question
  pn_key Escape
  for _ in $(seq 50); do pn_wine_popup && break; sleep 0.1; done
  pn_key x
  question=$(pn_wait_window 'P-Note (Save)' 10) || return 1
  pn_wait_focus "$question" 5 || return 1
  if [ "$1" = ok ]; then pn_key Return; else pn_key Tab space; fi
  pn_wait_exit 15
}

# True when PN014.sav holds the bytes given as a printf escape string.
pn_wine_sav_holds() { grep -qaF "$(printf '%b' "$1")" "$PN_DIR/PN014.sav"; }
