#!/usr/bin/env bash
# Makes the README's screenshots again, on a private Xvfb display with openbox:
# the main window with its Time menu open, the version dialog and the save
# confirmation, at scale 1 (docs/main-window.png, docs/version-dialog.png,
# docs/save-dialog.png), and the main window at scale 2 with no menu open
# (docs/main-window-200.png). The program runs from a scratch copy, so no
# settings file of the build is touched.
#
#   scripts/screenshots.sh [OUTDIR]     (default docs/)
#   PN_SHOT_STYLE=fusion scripts/screenshots.sh /tmp/fusion    (another Qt style)
# Needs the release build (cmake --build --preset release).
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(realpath -m "${1:-docs}")
mkdir -p "$out"

scratch=$(mktemp -d)
pids=()
cleanup() {
  local p
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT

exec {fd}<> <(:)
Xvfb -displayfd "$fd" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
read -r -t 20 -u "$fd" number
export DISPLAY=":$number"
openbox >/dev/null 2>&1 &
pids+=($!)
sleep 1
export XDG_RUNTIME_DIR="$scratch/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM QT_STYLE_OVERRIDE
[ -n "${PN_SHOT_STYLE:-}" ] && export QT_STYLE_OVERRIDE="$PN_SHOT_STYLE"

# The screen is black: trimming it leaves the windows and menus on it.
shoot() {
  sleep 0.7
  import -window root "$scratch/root.png"
  convert "$scratch/root.png" -trim +repage -bordercolor black -border 8 "$out/$1"
  echo "wrote $out/$1"
}

run() {  # run SCALE NAME_SUFFIX [all]
  local scale=$1 suffix=$2 all=${3:-}
  rm -rf "$scratch/program"
  mkdir "$scratch/program"
  cp build/release/pollen-note "$scratch/program/"
  QT_SCALE_FACTOR=$scale "$scratch/program/pollen-note" &
  local pid=$!
  pids+=("$pid")
  local window
  window=$(timeout 15 xdotool search --sync --onlyvisible --class pollen-note | head -1)
  xdotool windowactivate --sync "$window"
  xdotool type --delay 20 "Shopping list"
  xdotool key Return
  xdotool type --delay 20 -- "* rice, tea, notebook"
  xdotool key Return Return
  xdotool key F5 && sleep 0.5 && xdotool key Down Return  # types today's date
  sleep 0.3
  if [ -z "$all" ]; then
    shoot "main-window$suffix.png"  # the buttons in full
  else
    xdotool key F5
    shoot "main-window$suffix.png"
    xdotool key Escape
  fi
  if [ -n "$all" ]; then
    sleep 0.3
    xdotool key Escape && sleep 0.5 && xdotool key a
    shoot "version-dialog$suffix.png"
    xdotool key Return
    sleep 0.3
    xdotool key Escape && sleep 0.5 && xdotool key x  # File, End
    shoot "save-dialog$suffix.png"
  fi
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}

run 1 "" all
run 2 "-200"
