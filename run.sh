#!/usr/bin/env bash
# Installs what is missing, builds the release program and starts it.
set -euo pipefail
cd "$(dirname "$0")"

# Checked first, so nothing is installed or built for a session that cannot
# show the window.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found (neither DISPLAY nor WAYLAND_DISPLAY is set): Pollen-Note needs a desktop session to show its window." >&2
  exit 1
fi

. scripts/deps.sh
pn_install_run_missing

cmake --preset release >/dev/null
cmake --build --preset release --target pollen-note
exec build/release/pollen-note
