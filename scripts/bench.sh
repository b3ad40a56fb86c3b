#!/usr/bin/env bash
# Builds the `bench` preset and runs every benchmark: the in-process
# measurements (settings file, code page 932, growth with the page), the
# start-up probes, and on a private Xvfb the start-up (figures 1 to 3: time to
# the map, VmRSS at the map), every window the user opens (4), the exit (5: as
# felt, Return on OK to the main window gone from the X server, and to the end
# of the process) and typing into a full page (6). Prints the full output, then the summary lines again
# together. A missed target is reported as MISS, not as a failure: the script
# fails only when the build or a measurement itself fails.
#
#   scripts/bench.sh [RUNS]    RUNS: start-up runs of each probe (default 31)
#   PN_XSTART_PASSES=3 PN_XSTART_RUNS=15 scripts/bench.sh   (the real-X measurement's size)
#   PN_BENCH_ARGS="--benchmark_filter=Cp932" scripts/bench.sh   (extra Google Benchmark flags)
#   PN_XWINDOWS_ROUNDS=15 scripts/bench.sh   (rounds of the windows, exit and typing measurement)
#   PN_XWINDOWS_ARGS="--disk-dir DIR" scripts/bench.sh   (where the exit writes: a real disk;
#     default /var/tmp. The exit's lines name the disk, its mount options and the build measured)
#   PN_BENCH_JOBS=4 scripts/bench.sh   (parallel jobs of the build; default all cores)
#   PN_REAL_X_ONLY=1 scripts/bench.sh   (only the two real-X measurements)
#   PN_XSTART_ARGS="--compare OLD/build/bench/pollen-note" PN_XWINDOWS_ARGS="--compare OLD/build/bench" \
#     scripts/bench.sh   (an earlier build measured in the same rounds)
set -euo pipefail
cd "$(dirname "$0")/.."

runs="${1:-31}"
scratch=()
trap 'rm -rf "${scratch[@]}"' EXIT

export QT_QPA_PLATFORM=offscreen
# Outside a desktop session Qt wants a private runtime folder.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  XDG_RUNTIME_DIR="$(mktemp -d)"
  export XDG_RUNTIME_DIR
  scratch+=("$XDG_RUNTIME_DIR")
fi

echo "== building the bench preset"
cmake --preset bench >/dev/null
cmake --build --preset bench -j "${PN_BENCH_JOBS:-$(nproc)}"

out="$(mktemp)"
scratch+=("$out")

if [ -z "${PN_REAL_X_ONLY:-}" ]; then
  echo "== in-process benchmarks (Google Benchmark)"
  # shellcheck disable=SC2086
  build/bench/bench/pollen_bench ${PN_BENCH_ARGS:-} | tee -a "$out"

  echo "== start-up probes, $runs runs each"
  build/bench/bench/pollen_start_bench "$runs" | tee -a "$out"
fi

echo "== start-up on a real X server (private Xvfb), ${PN_XSTART_PASSES:-3} passes x ${PN_XSTART_RUNS:-15} runs"
if command -v Xvfb >/dev/null; then
  # shellcheck disable=SC2086
  scripts/xstart_bench.py --build-dir build/bench \
    --passes "${PN_XSTART_PASSES:-3}" --runs "${PN_XSTART_RUNS:-15}" --first-paint ${PN_XSTART_ARGS:-} | tee -a "$out"
  echo "== windows, exit and typing on a real X server (private Xvfb), ${PN_XSTART_PASSES:-3} passes x ${PN_XWINDOWS_ROUNDS:-15} rounds"
  # shellcheck disable=SC2086
  scripts/xwindows_bench.py --build-dir build/bench \
    --passes "${PN_XSTART_PASSES:-3}" --rounds "${PN_XWINDOWS_ROUNDS:-15}" ${PN_XWINDOWS_ARGS:-} | tee -a "$out"
else
  echo "Xvfb is not installed (scripts/deps.sh installs it): real-X measurements skipped"
fi

echo
echo "== summary ($(nproc) cores, $(uptime | sed 's/.*load average/load average/'))"
grep -E '^(target|report) ' "$out"
exit 0
