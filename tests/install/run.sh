#!/usr/bin/env bash
# Installs the release build into a fresh prefix and checks it as a user's
# desktop would see it, on a private Xvfb display with openbox:
#   - the desktop entry and the metainfo pass their validators, every icon size
#     is installed;
#   - the program starts from its menu entry's Exec line, with the entry's
#     StartupWMClass and the icon on its window, and keeps its settings file in
#     the user's data folder ($XDG_DATA_HOME/pollen-note/, owner-only), not
#     beside the program file;
#   - a second start brings the minimised window back and ends by itself,
#     without a second window and without touching the settings file;
#   - another installed program file that would share the settings file hands
#     over to the running copy;
#   - a copy that was killed does not block the next start;
#   - a data folder that cannot be made is reported at start-up;
#   - a settings file beside the installed program is used where it stands,
#     and a program folder that cannot be written is then reported.
# HOME and XDG_DATA_HOME point into the scratch folder.
# Prints one line per check and a closing "N passed, N failed"; exits 1 when a
# check failed. Needs the test build (cmake --build --preset test), or the
# build folder PN_BUILD names.
set -uo pipefail
cd "$(dirname "$0")/../.."

passed=0
failed=0
check() {  # check "what" command...: the command's output shows only when it fails
  local what=$1
  shift
  if "$@" >"$scratch/check.log" 2>&1; then
    echo "PASS $what"
    passed=$((passed + 1))
  else
    echo "FAIL $what"
    sed 's/^/    /' "$scratch/check.log"
    failed=$((failed + 1))
  fi
}
finish() {
  echo "$passed passed, $failed failed"
  [ "$failed" -eq 0 ]
  exit
}

scratch=$(mktemp -d)
pids=()
cleanup() {
  local p
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$scratch"
}
trap cleanup EXIT

export HOME="$scratch/home" XDG_DATA_HOME="$scratch/data"
mkdir -p "$HOME"
prefix="$scratch/prefix"
if ! cmake --install "${PN_BUILD:-build/test}" --prefix "$prefix" >"$scratch/install.log" 2>&1; then
  cat "$scratch/install.log"
  check "cmake --install into a fresh prefix" false
  finish
fi
check "cmake --install into a fresh prefix" true

id=org.pollen_note.PollenNote
entry="$prefix/share/applications/$id.desktop"
check "desktop entry passes desktop-file-validate" desktop-file-validate "$entry"
check "metainfo passes appstreamcli validate" \
  appstreamcli validate --no-net --no-color "$prefix/share/metainfo/$id.metainfo.xml"
icons_ok() {  # the icon the entry names, at every size and as SVG
  local icon size
  icon=$(sed -n 's/^Icon=//p' "$entry")
  for size in 16 32 48 64 128 256; do
    [ "$(identify -format '%wx%h' "$prefix/share/icons/hicolor/${size}x${size}/apps/$icon.png")" = "${size}x${size}" ] || return 1
  done
  [ -s "$prefix/share/icons/hicolor/scalable/apps/$icon.svg" ]
}
check "the entry's icon is installed at 16 to 256 pixels and as SVG" icons_ok

# A display of our own: Xvfb picks a free number and tells it.
exec {fd}<> <(:)
Xvfb -displayfd "$fd" -screen 0 1024x768x24 -nolisten tcp >"$scratch/xvfb.log" 2>&1 &
pids+=($!)
read -r -t 20 -u "$fd" number || { check "Xvfb starts" false; finish; }
export DISPLAY=":$number"
openbox >/dev/null 2>&1 &
pids+=($!)
sleep 1
export XDG_RUNTIME_DIR="$scratch/runtime" XDG_DATA_DIRS="$prefix/share:/usr/share"
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM QT_STYLE_OVERRIDE

entry_value() { sed -n "s/^$1=//p" "$entry" | head -1; }
exec_line=$(entry_value Exec)
wm_class=$(entry_value StartupWMClass)

windows() { xdotool search --onlyvisible --class "$wm_class" 2>/dev/null | sort -u; }
wait_for_windows() {  # wait_for_windows COUNT: until that many are visible, at most 10 s
  local i
  for i in $(seq 50); do
    [ "$(windows | wc -l)" -eq "$1" ] && return 0
    sleep 0.2
  done
  return 1
}
start_from_entry() {
  PATH="$prefix/bin:$PATH" $exec_line >>"$scratch/program.log" 2>&1 &
  pids+=($!)
  first=$!
}

start_from_entry
check "starts from the menu entry ($exec_line) with a window of class $wm_class" wait_for_windows 1
window=$(windows | head -1)
check "the window carries the icon" sh -c "xprop -id '$window' _NET_WM_ICON | grep -q 'Icon (32 x 32)'"
settings="$XDG_DATA_HOME/pollen-note/PN014.sav"
check "the settings file lives in \$XDG_DATA_HOME/pollen-note/" test -f "$settings"
check "\$XDG_DATA_HOME/pollen-note/ is the user's alone" \
  test "$(stat -c %a "$XDG_DATA_HOME/pollen-note")" = 700
check "no settings file beside the installed program" test ! -e "$prefix/bin/PN014.sav"
before=$(md5sum <"$settings")

hidden() { xprop -id "$window" _NET_WM_STATE | grep -q _NET_WM_STATE_HIDDEN; }
xdotool windowminimize "$window"
sleep 0.5
check "the window is minimised" hidden
second_start() { PATH="$prefix/bin:$PATH" timeout 10 $exec_line; }
check "a second start ends by itself with success" second_start
brought_back() {
  local i
  for i in $(seq 25); do
    hidden || return 0
    sleep 0.2
  done
  return 1
}
check "the second start brings the running window back" brought_back
check "no second window appears" wait_for_windows 1
check "the second start leaves the settings file as it was" test "$(md5sum <"$settings")" = "$before"
# One settings file, one copy: another installed program file that would use
# the same data folder hands over to the running one.
cp -a "$prefix" "$scratch/prefix2"
check "another installed copy sharing the data folder ends by itself" \
  timeout 10 "$scratch/prefix2/bin/pollen-note"
check "and shows no window of its own" wait_for_windows 1

kill -KILL "$first"
wait "$first" 2>/dev/null
check "the killed copy's window is gone" wait_for_windows 0
start_from_entry
check "a killed copy's leftovers do not block the next start" wait_for_windows 1
kill "$first"
wait "$first" 2>/dev/null
wait_for_windows 0

# A data folder that cannot be made: a file stands where its parent should be.
: >"$scratch/not-a-folder"
XDG_DATA_HOME="$scratch/not-a-folder" "$prefix/bin/pollen-note" >>"$scratch/program.log" 2>&1 &
pids+=($!)
first=$!
check "a data folder that cannot be made is reported at start-up (a message beside the window)" \
  wait_for_windows 2
kill "$first" 2>/dev/null
wait "$first" 2>/dev/null
wait_for_windows 0

# A settings file beside the installed program is used there; a program
# folder the user cannot write is then reported: read-only for a normal user,
# a read-only bind mount in a mount namespace of its own for root.
cp "$settings" "$prefix/bin/PN014.sav"
readonly_start() {
  if [ "$(id -u)" -ne 0 ]; then
    chmod a-w "$prefix/bin"
    "$prefix/bin/pollen-note" >>"$scratch/program.log" 2>&1 &
  else
    unshare -m sh -c 'mount --bind -o ro "$1" "$1" && exec "$1/pollen-note"' sh "$prefix/bin" \
      >>"$scratch/program.log" 2>&1 &
  fi
  pids+=($!)
  first=$!
}
if [ "$(id -u)" -eq 0 ] && ! unshare -m true 2>/dev/null; then
  echo "SKIPPED the read-only program folder: no mount namespace here"
else
  readonly_start
  check "a read-only program folder with its settings file beside is reported at start-up" \
    wait_for_windows 2
  kill "$first" 2>/dev/null
  chmod u+w "$prefix/bin"
fi

finish
