#!/usr/bin/env bash
# Builds the libFuzzer targets (the fuzz preset) and runs each for a bounded
# time, starting from the seed corpora in tests/data/fuzz/<name>/ (and, for
# the settings reader, the settings files in tests/data/). Fails when a target
# finds a crash, a broken property, a hang or an oversized allocation; the
# input that did it is kept in build/fuzz/artifacts/.
#
#   FUZZ_SECONDS   seconds per target (default 60)
#   FUZZ_TARGETS   targets to run (default: all three)
#   FUZZ_JOBS      parallel fuzzing processes per target (default 1)
#
# To replay a finding: build/fuzz/fuzz/<target> build/fuzz/artifacts/<file>.
# Once mended, copy the input into tests/data/fuzz/<name>/ (the target's name
# without "_fuzz"): the normal suite then checks it on every run
# (tests/reliability/fuzz_corpus_test.cpp).
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${FUZZ_SECONDS:-60}
targets=${FUZZ_TARGETS:-"settings_reader_fuzz cp932_decode_fuzz cp932_encode_fuzz"}
jobs=${FUZZ_JOBS:-1}
build=build/fuzz

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target pn_fuzz

mkdir -p "$build/artifacts"
# The settings reader also starts from every settings file the tests use.
mkdir -p "$build/seeds/settings_reader"
cp tests/data/*.sav "$build/seeds/settings_reader/"

failed=()
for target in $targets; do
  name=${target%_fuzz}
  corpus="$build/corpus/$name"  # grows across runs; the seeds stay untouched
  mkdir -p "$corpus" "$build/seeds/$name"
  # Inputs stay small (allocations and run time grow with them). Apart from the
  # converter's fixed tables (128 KB each) nothing should allocate more than a
  # few times the input, so a single allocation past 1 MB, a run past 10 s on
  # one input or a process past 1 GB is a finding.
  options=(-max_total_time="$seconds" -max_len=8192 -timeout=10 -rss_limit_mb=1024
           -malloc_limit_mb=1 -print_final_stats=1 -artifact_prefix="$build/artifacts/$name-")
  if [ "$jobs" -gt 1 ]; then
    options+=(-fork="$jobs" -ignore_crashes=0)
  fi
  echo "== $target: ${seconds}s"
  log="$build/artifacts/$name.log"
  if "$build/fuzz/$target" "${options[@]}" "$corpus" "tests/data/fuzz/$name" \
      "$build/seeds/$name" >"$log" 2>&1; then
    grep -aE '^(Done|stat::number_of_executed_units|stat::peak_rss_mb)' "$log" || true
  else
    tail -n 40 "$log"
    echo "!! $target failed; input kept as $build/artifacts/$name-*" >&2
    failed+=("$target")
  fi
done

if [ ${#failed[@]} -ne 0 ]; then
  echo "Fuzzing found faults in: ${failed[*]}" >&2
  exit 1
fi
echo "Fuzzing found nothing."
