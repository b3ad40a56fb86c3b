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

# The test build has a folder of its own: build/release is run.sh's, configured
# without the test suite.
echo "== release build and tests"
cmake --preset test >/dev/null
cmake --build --preset test -j "$jobs"
ctest --preset test -j "$jobs" --no-tests=error

echo "== real-desktop tests"
bash tests/desktop/run.sh

echo "== install and second start on a private desktop (Xvfb, openbox)"
tests/install/run.sh

echo "== a fresh Debian 12: run.sh, and the Debian package installed and saving"
scripts/fresh_machine.sh

echo "== Windows build of the whole program (Qt for Windows built once, tests and scenarios under wine)"
scripts/windows.sh

echo "== sanitizer build and tests"
cmake --preset asan >/dev/null
cmake --build --preset asan -j "$jobs"
# Every leak, use after return, initialisation-order fault and undefined
# behaviour fails its test; tests/lsan.supp holds the only exceptions.
ASAN_OPTIONS=detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1 \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0" \
  ctest --preset asan -j "$jobs" --no-tests=error

echo "== fuzz targets"
bash scripts/fuzz.sh
