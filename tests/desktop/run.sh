#!/usr/bin/env bash
# Runs the real-desktop scenarios (tests/desktop/scenarios/*.sh, or the ones
# named on the command line) against build/test/pollen-note (or the program in
# the build folder PN_BUILD names, relative to the source tree), each on a
# private X server with openbox (or the window manager PN_WM names: xfwm4,
# kwin_x11, mutter); see tests/desktop/lib.sh. `--every-wm` instead runs the
# scenarios listed in tests/desktop/every_wm.txt (those that place, restore,
# minimise, centre or save geometry) under each window manager but openbox. Prints one line per
# scenario and "N passed, N failed"; exits non-zero on any failure. Where no X
# server can start it says so and skips, or fails when CI=true.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)

# Qt's own texts (the font dialog's title, which scenarios wait for) in
# English whatever the desktop's language; a scenario that wants another
# language gives it to the program itself.
export LANG=C.UTF-8
unset LANGUAGE LC_ALL LC_MESSAGES

build=${PN_BUILD:-build/test}
# Another set of scenarios (tests/windows/run.sh: the wine ones) names its
# folder, the file of functions it adds to lib.sh and its time limit.
scenario_dir=${PN_SCENARIO_DIR:-$here/scenarios}
scenario_lib=${PN_SCENARIO_LIB:-}
if [ -z "${PN_SCENARIO_DIR:-}" ] && [ ! -x "$root/$build/pollen-note" ]; then
  echo "desktop tests: $build/pollen-note is missing; build it first (cmake --preset test && cmake --build --preset test)" >&2
  exit 1
fi

# Can an X server with a window manager start here at all?
probe_dir="$root/build/desktop/probe"
mkdir -p "$probe_dir"
reason=""
missing=()
wms=("${PN_WM:-openbox}")
if [ "${1:-}" = "--every-wm" ]; then
  shift
  wms=(xfwm4 kwin_x11 mutter)
  set -- $(grep -v '^#' "$here/every_wm.txt")
fi
for tool in Xvfb "${wms[@]}" dbus-run-session xdotool xprop xwininfo wmctrl import; do
  command -v "$tool" >/dev/null || missing+=("$tool")
done
if [ ${#missing[@]} -ne 0 ]; then
  reason="missing ${missing[*]}; scripts/deps.sh installs them"
else
  for wm in "${wms[@]}"; do
    if ! out=$(PN_WM=$wm bash -c '. "$1"; pn_desktop_start "$2" 2>&1 >/dev/null; s=$?; pn_cleanup; exit $s' \
      _ "$here/lib.sh" "$probe_dir" 2>&1); then
      reason=${out:-unknown reason}
      break
    fi
  done
fi
if [ -n "$reason" ]; then
  if [ "${CI:-}" = "true" ]; then
    echo "desktop tests: FAILED, no X server could start ($reason); CI=true needs them"
    exit 1
  fi
  echo "desktop tests: skipped, no X server could start ($reason)"
  exit 0
fi

if [ $# -gt 0 ]; then
  scenarios=()
  for name in "$@"; do scenarios+=("$scenario_dir/${name%.sh}.sh"); done
else
  scenarios=("$scenario_dir"/*.sh)
fi

passed=0
failed=0
for wm in "${wms[@]}"; do
  export PN_WM=$wm
  under=""
  [ "$wm" = openbox ] || under=" (under $wm)"
  for scenario in "${scenarios[@]}"; do
    name=$(basename "$scenario" .sh)
    echo "== desktop: $name$under"
    # A scenario known to fail under this window manager is not run: the
    # file says why (only the other window managers are listed there).
    known=$(awk -v n="$name" -v w="$wm" '$1 == n && $2 == w {$1 = $2 = ""; sub(/^ +/, ""); print; exit}' \
      "$here/wm_known_failures.txt")
    if [ -n "$known" ]; then
      echo "   not run under $wm: $known"
      continue
    fi
    start=$(date +%s.%N)
    set +e
    # A scenario that hangs is stopped; its EXIT trap still stops what it started.
    # The limit is three times the slowest scenario on two busy cores (31 s).
    timeout -k 10 "${PN_SCENARIO_TIMEOUT:-90}" bash -c 'set -euo pipefail; . "$1"; [ -z "$3" ] || . "$3"; . "$2"' \
      _ "$here/lib.sh" "$scenario" "$scenario_lib"
    status=$?
    set -e
    seconds=$(awk -v s="$start" -v e="$(date +%s.%N)" 'BEGIN {printf "%.1f", e - s}')
    if [ "$status" -eq 0 ]; then
      passed=$((passed + 1))
      echo "   passed ($seconds s)"
    else
      failed=$((failed + 1))
      case $status in
        77) why="no X server could start" ;;
        124 | 137) why="timed out" ;;
        *) why="see above; screenshots in build/desktop/$name${under:+-$wm}/" ;;
      esac
      echo "   FAILED ($seconds s)$under: $why"
    fi
  done
done

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
