#!/usr/bin/env bash
# Runs the wine scenarios (tests/windows/scenarios/*.sh, or the ones named on
# the command line) with the desktop scenarios' runner and functions
# (tests/desktop/run.sh, lib.sh) plus tests/windows/wine_lib.sh, against the
# zip scripts/package-windows.sh builds.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
export PN_SCENARIO_DIR="$here/scenarios" PN_SCENARIO_LIB="$here/wine_lib.sh"
# wine's first start in a new prefix takes a while.
export PN_SCENARIO_TIMEOUT=240
exec bash "$here/../desktop/run.sh" "$@"
