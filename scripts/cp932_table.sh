#!/usr/bin/env bash
# Writes src/platform/cp932_table.inc again from this machine's iconv "CP932"
# (tools/cp932_table_gen.cpp), then shows what changed. Run by hand when the
# C library's converter changes (Cp932TableTest says so); the build never
# runs it, the written file is the source.
set -euo pipefail
cd "$(dirname "$0")/.."
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
c++ -std=c++20 -O2 -Wall -Wextra -Wpedantic -Werror -Isrc \
  tools/cp932_table_gen.cpp src/platform/cp932_iconv.cpp -o "$work/cp932_table_gen"
"$work/cp932_table_gen" >"$work/cp932_table.inc"
mv "$work/cp932_table.inc" src/platform/cp932_table.inc
git diff --stat -- src/platform/cp932_table.inc
