#!/usr/bin/env bash
# Cross-builds the whole program and its tests for Windows (the windows
# preset: mingw-w64, Qt for Windows from scripts/windows_qt.sh) and runs the
# tests under wine, in a wine prefix of its own inside the build folder. Then
# compares the Windows build's code page 932 conversion with the Linux
# build's (iconv), both ways, against the list of known differences in
# tests/windows/cp932_differences.txt.
#
# Where wine cannot start, the Windows tests are skipped with one line and
# the script succeeds (fails when CI=true). Every wine run is bounded in time.
set -euo pipefail
export LC_ALL=C
cd "$(dirname "$0")/.."

PN_WINDOWS_QT=$(scripts/windows_qt.sh | tail -n1)
export PN_WINDOWS_QT
build=build/windows
# A build folder made with another Qt folder (other options, another
# version) keeps that Qt's paths in its cache: it is configured afresh.
fresh=()
if [ -f "$build/CMakeCache.txt" ] && ! grep -qxF "Qt6_DIR:PATH=$PN_WINDOWS_QT/lib/cmake/Qt6" "$build/CMakeCache.txt"; then
  fresh=(--fresh)
fi
cmake --preset windows "${fresh[@]}" >/dev/null
cmake --build --preset windows -j "${PN_JOBS:-$(nproc)}"

export WINEPREFIX="$PWD/$build/wineprefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# wine must not open windows on whatever display the caller has.
unset DISPLAY WAYLAND_DISPLAY
stop_wine() { wineserver -k >/dev/null 2>&1 || true; }
trap stop_wine EXIT
wine=$(command -v wine64 || command -v wine || true)
if [ -z "$wine" ] || ! timeout 120 "$wine" cmd /c exit >/dev/null 2>&1; then
  if [ "${CI:-}" = "true" ]; then
    echo "!! the Windows tests: wine cannot start here; CI=true needs them" >&2
    exit 1
  fi
  echo "SKIPPED: the Windows tests: wine cannot start here."
  exit 0
fi

echo "== Windows tests under wine"
sed -n 's/^\([^#][^:]*\): \(.*\)/SKIPPED on Windows: tests\/\1 (\2)/p' tests/windows/posix_only.txt
grep -v '^#' tests/windows/wine_failures.txt | sed 's/^/NOT YET PASSING on Windows, left out: /'
# wine names the Linux files of Windows names in the locale's character set:
# a UTF-8 one, or names outside ASCII cannot be made.
LC_ALL=C.UTF-8 ctest --preset windows

echo "== code page 932: Windows API against iconv"
out="$build/cp932"
mkdir -p "$out"
c++ -std=c++20 -O2 -Isrc tools/cp932_tables.cpp src/platform/cp932.cpp -o "$out/cp932_tables"
"$out/cp932_tables" >"$out/linux.txt"
timeout 300 "$wine" "$build/cp932_tables.exe" | tr -d '\r' >"$out/windows.txt"
# One line per difference: the input, then what Linux and Windows make of it.
join -j1 -t'|' <(sed 's/ /|/2' "$out/linux.txt" | sort) <(sed 's/ /|/2' "$out/windows.txt" | sort) |
  awk -F'|' '$2 != $3 { print $1 " | linux: " $2 " | windows: " $3 }' >"$out/differences.txt"
echo "$(wc -l <"$out/differences.txt") inputs convert differently ($out/differences.txt)"
if ! diff -u tests/windows/cp932_differences.txt "$out/differences.txt"; then
  echo "!! the code page 932 differences changed (above: - expected, + now)" >&2
  exit 1
fi
echo "code page 932: only the known differences"

echo "== the zip for Windows users, and the wine scenarios"
PN_WINDOWS_BUILD=$build scripts/package-windows.sh | tail -n1
LC_ALL=C.UTF-8 bash tests/windows/run.sh
