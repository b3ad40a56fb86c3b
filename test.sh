#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the release build, the
# build with AddressSanitizer and UndefinedBehaviorSanitizer, the Windows build
# of the whole program under wine (and its zip), and the fuzz targets for a bounded time.
set -euo pipefail
cd "$(dirname "$0")"
. scripts/deps.sh
pn_install_missing

jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen

# Each part's time as it ends, and all of them in a table at the end (a part
# that fails ends the script: the table then shows the parts up to it).
part_names=()
part_seconds=()
part_start=""
part() {
  part_end
  echo "== $1"
  part_names+=("$1")
  part_start=$(date +%s.%N)
}
part_end() {
  [ -n "$part_start" ] || return 0
  local s
  s=$(awk -v a="$part_start" -v b="$(date +%s.%N)" 'BEGIN {printf "%.0f", b - a}')
  part_seconds+=("$s")
  part_start=""
  printf '   (%s: %d min %02d s)\n' "${part_names[-1]}" $((s / 60)) $((s % 60))
}
summary() {
  local status=$? i total=0
  part_end
  echo "== time per part"
  for i in "${!part_seconds[@]}"; do
    printf '%7d s  %s\n' "${part_seconds[i]}" "${part_names[i]}"
    total=$((total + part_seconds[i]))
  done
  printf '%7d s  in all (%d min %02d s)%s\n' "$total" $((total / 60)) $((total % 60)) \
    "$([ "$status" -eq 0 ] || echo ", ended by a failure")"
}
trap summary EXIT

# The test build has a folder of its own: build/release is run.sh's, configured
# without the test suite.
part "release build and tests"
cmake --preset test >/dev/null
cmake --build --preset test -j "$jobs"
ctest --preset test -j "$jobs" --no-tests=error

part "real-desktop tests"
bash tests/desktop/run.sh

part "real-desktop tests of placement under xfwm4, kwin_x11 and mutter"
bash tests/desktop/run.sh --every-wm

part "install and second start on a private desktop (Xvfb, openbox)"
tests/install/run.sh

part "a fresh Debian 12: run.sh, and the Debian package installed and saving"
scripts/fresh_machine.sh

part "Windows build of the whole program (Qt for Windows built once, tests and scenarios under wine)"
scripts/windows.sh

part "sanitizer build and tests"
cmake --preset asan >/dev/null
cmake --build --preset asan -j "$jobs"
# Every leak, use after return, initialisation-order fault and undefined
# behaviour fails its test; tests/lsan.supp holds the only exceptions.
ASAN_OPTIONS=detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1 \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0" \
  ctest --preset asan -j "$jobs" --no-tests=error

part "fuzz targets"
bash scripts/fuzz.sh
