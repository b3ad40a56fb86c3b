#!/usr/bin/env bash
# Builds the Debian package from a build folder's install rules (CPack's DEB
# generator) and prints the package file's path on its last line.
#
#   scripts/package.sh [BUILD_FOLDER]   (default build/release, configured
#                                        with the release preset when missing)
#
# Install it with: sudo apt-get install ./build/release/pollen-note_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."

. scripts/deps.sh
pn_install_package_missing

build=${1:-build/release}
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake --preset release >/dev/null
fi
cmake --build "$build" --target pollen-note
rm -f "$build"/pollen-note_*.deb
if ! (cd "$build" && cpack -G DEB >cpack.log 2>&1); then
  cat "$build/cpack.log" >&2
  exit 1
fi
ls "$PWD/$build"/pollen-note_*.deb
