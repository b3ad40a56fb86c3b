#!/usr/bin/env bash
# fonts_conf.sh FILE CACHE_DIR: writes the fontconfig configuration the tests
# run under (FONTCONFIG_FILE=FILE). It keeps the system's rules
# (/etc/fonts/conf.d) but sees only the font folders of the packages test.sh
# installs, never the rest of /usr/share/fonts nor the user's fonts, so text
# measures the same on a bare root and on a full desktop. Its cache goes to
# CACHE_DIR, which the first run fills (fc-cache, where there is one).
set -euo pipefail
file=$1
cache=$2

# The font packages of scripts/deps.sh, each with the folders of its font files.
packages=(fonts-ipafont-gothic fonts-dejavu-core fonts-dejavu-extra)
dirs=()
for p in "${packages[@]}"; do
  if ! listing=$(dpkg -L "$p" 2>/dev/null); then
    echo "fonts_conf.sh: $p is not installed; the tests will lack its fonts (scripts/deps.sh installs it)" >&2
    continue
  fi
  while IFS= read -r d; do dirs+=("$d"); done < <(
    grep -E '\.(ttf|otf|ttc|pfb)$' <<<"$listing" | xargs -r -n 1 dirname | sort -u)
done

mkdir -p "$(dirname "$file")" "$cache"
{
  echo '<?xml version="1.0"?>'
  echo '<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">'
  echo '<!-- Written by tests/support/fonts_conf.sh; do not edit. -->'
  echo '<fontconfig>'
  # First: the cache is written to the first cache folder that takes it.
  echo "  <cachedir>$cache</cachedir>"
  echo '  <include ignore_missing="yes">/etc/fonts/conf.d</include>'
  # The rules above add the user's folders (~/.fonts and the like) and a
  # local configuration may add more: all of them go, ours alone stay.
  echo '  <reset-dirs/>'
  # Sorted, each once: the same file for the same packages.
  printf '%s\n' "${dirs[@]}" | sort -u | sed 's|.*|  <dir>&</dir>|'
  echo '</fontconfig>'
} >"$file.new"
# Unchanged: kept as it is, so a build does not see a new file each time.
if cmp -s "$file.new" "$file"; then rm "$file.new"; else mv "$file.new" "$file"; fi

if command -v fc-cache >/dev/null; then FONTCONFIG_FILE=$file fc-cache "$cache" >/dev/null 2>&1 || true; fi
