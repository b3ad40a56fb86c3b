#!/usr/bin/env bash
# Builds Qt for 64-bit Windows (mingw-w64) from Debian's own source package of
# the Qt version the Linux build uses, once per machine, and prints the folder
# it is installed in on its last line:
#   ${XDG_CACHE_HOME:-$HOME/.cache}/pollen-note/qt-<version>-windows-x64-<hash>
# The hash covers the version, the configure options and the toolchain file,
# so a change of any builds again into a new folder. A folder whose file list or checksums do not
# match what the build recorded (a build cut short, a file lost) is built again.
#
# The source comes through apt with a configuration of this script's own (a
# deb-src list made from the system's Debian entries, its own lists and
# cache): the system's apt setup is never changed. dpkg-source unpacks it and
# applies Debian's patches. The build tree is removed afterwards.
#
# PN_QT_JOBS sets the build's parallel jobs (default: the number of cores, at
# most 6, so a shared machine keeps room for others).
set -euo pipefail
export LC_ALL=C
here=$(cd "$(dirname "$0")/.." && pwd)

cache=${XDG_CACHE_HOME:-$HOME/.cache}/pollen-note
jobs=${PN_QT_JOBS:-$(($(nproc) < 6 ? $(nproc) : 6))}

# The installed Qt's upstream version: the epoch, the +dfsg mark and the
# Debian revision taken off (6.4.2+dfsg-10 -> 6.4.2).
installed=$(dpkg-query -W -f='${Version}' qt6-base-dev-tools)
version=${installed#*:}
version=${version%%[+~-]*}

# Only what the program and its tests use: Core, Gui, Widgets, Network and
# Test, the windows and offscreen platform plugins, PNG; bundled third-party
# code, shared libraries (users must be able to replace Qt's DLLs).
# Debian's tarball leaves out src/3rdparty/wintab, which the tablet code of
# the windows plugin includes (no tablet events); without Direct2D the
# DirectWrite 3 font database is missing at link time, so both go.
qt_options=(
  -release -shared -opensource -confirm-license
  -xplatform win32-g++ -qt-host-path /usr
  -nomake examples -nomake tests
  -no-opengl -no-feature-vulkan -no-dbus -no-openssl -no-icu
  -no-feature-sql -no-feature-printsupport -no-feature-concurrent -no-feature-xml
  -no-feature-androiddeployqt -no-feature-windeployqt -no-feature-macdeployqt
  -no-feature-tabletevent -no-feature-direct2d -no-feature-directwrite3
  -no-feature-gif -no-feature-ico -no-feature-jpeg -qt-libpng -qt-zlib -qt-pcre -qt-harfbuzz -qt-freetype
)
# The program's own mingw-w64 toolchain, without wine: Qt's tools run on the
# host (qt-host-path).
toolchain=$here/cmake/mingw-w64-x86_64.cmake
cmake_options=(
  -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DPN_WINE_EMULATOR=OFF
  -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF
)
# The toolchain counts by its content, not by where this tree is: every clone
# of the program on the machine shares one build.
hashed=()
for option in "${cmake_options[@]}"; do
  case $option in -DCMAKE_TOOLCHAIN_FILE=*) ;; *) hashed+=("$option") ;; esac
done
hash=$({ printf "%s\n" "$version" "${qt_options[@]}" "${hashed[@]}"; cat "$toolchain"; } |
  sha256sum | cut -c1-12)
name=qt-$version-windows-x64-$hash
prefix=$cache/$name
manifest=$prefix/pollen-note-build.sha256

# One build at a time: a second tree asking meanwhile waits for it and then
# finds it complete.
mkdir -p "$cache"
exec 9>"$cache/$name.lock"
flock 9

# A complete build lists every file it installed with its checksum.
if [ -f "$manifest" ] && (cd "$prefix" && sha256sum --quiet --strict -c pollen-note-build.sha256) >/dev/null 2>&1 &&
   [ "$(cd "$prefix" && find . -type f ! -name pollen-note-build.sha256 | wc -l)" -eq "$(wc -l <"$manifest")" ]; then
  echo "$prefix"
  exit 0
fi
echo "== Qt $version for Windows: building into $prefix ($jobs jobs)" >&2
rm -rf "$prefix"

work=$cache/build-$name
rm -rf "$work"
mkdir -p "$work/apt/lists/partial" "$work/apt/cache/archives/partial" "$work/apt/sources.list.d" "$work/src"
trap 'rm -rf "$work"' EXIT

# deb-src entries for every Debian entry the system has (deb822 files and the
# one-line format alike); nothing else is read from the system's apt setup.
python3 - "$work/apt/sources.list.d/debian-src.sources" <<'EOF'
import glob, re, sys
stanzas = []
for path in sorted(glob.glob('/etc/apt/sources.list.d/*.sources')):
    for block in re.split(r'\n\s*\n', open(path).read()):
        fields = {}
        for line in block.splitlines():
            m = re.match(r'([A-Za-z-]+):\s*(.*)', line)
            if m and not line.startswith('#'):
                fields[m.group(1).lower()] = m.group(2).strip()
        if 'deb' in fields.get('types', '').split() and 'debian' in fields.get('uris', ''):
            stanzas.append(fields)
for path in ['/etc/apt/sources.list'] + sorted(glob.glob('/etc/apt/sources.list.d/*.list')):
    try:
        lines = open(path).read().splitlines()
    except OSError:
        continue
    for line in lines:
        m = re.match(r'\s*deb\s+(\[[^\]]*\]\s+)?(\S+)\s+(\S+)\s+(.*)', line)
        if m and 'debian' in m.group(2):
            opts = m.group(1) or ''
            fields = {'uris': m.group(2), 'suites': m.group(3), 'components': m.group(4).strip()}
            key = re.search(r'signed-by=(\S+?)\]?(\s|$)', opts)
            if key:
                fields['signed-by'] = key.group(1)
            stanzas.append(fields)
if not stanzas:
    sys.exit('no Debian entry in the system apt sources')
with open(sys.argv[1], 'w') as out:
    for f in stanzas:
        out.write('Types: deb-src\nURIs: %s\nSuites: %s\nComponents: %s\n' % (f['uris'], f['suites'], f['components']))
        if 'signed-by' in f:
            out.write('Signed-By: %s\n' % f['signed-by'])
        out.write('\n')
EOF
apt_options=(
  -o Dir::Etc::SourceList=/dev/null
  -o Dir::Etc::SourceParts="$work/apt/sources.list.d"
  -o Dir::State::Lists="$work/apt/lists"
  -o Dir::Cache="$work/apt/cache"
  -o Debug::NoLocking=1
  # apt's download helper runs as _apt when started as root; the private
  # folders belong to the caller, so it keeps the caller's identity.
  -o APT::Sandbox::User="$(id -un)"
)
echo "-- fetching Debian's source of qt6-base $version" >&2
apt-get "${apt_options[@]}" -qq update >&2
# Any Debian revision of the installed upstream version will do; the newest.
source_version=$(apt-cache "${apt_options[@]}" showsrc qt6-base 2>/dev/null |
  sed -n 's/^Version: //p' | grep -E "^([0-9]+:)?${version//./\\.}[+~-]" | sort -V | tail -n1)
if [ -z "$source_version" ]; then
  echo "!! no Debian source package of qt6-base $version is listed" >&2
  exit 1
fi
# apt-get source unpacks with dpkg-source, which applies debian/patches.
(cd "$work/src" && apt-get "${apt_options[@]}" -qq source "qt6-base=$source_version" >&2)
srcdir=$(find "$work/src" -mindepth 1 -maxdepth 1 -type d -name 'qt6-base-*' | head -n1)
patches=$(cat "$srcdir/debian/patches/series" 2>/dev/null | grep -v '^#' || true)

mkdir -p "$work/build"
cd "$work/build"
echo "-- configuring" >&2
"$srcdir/configure" -prefix "$prefix" "${qt_options[@]}" -- \
  "${cmake_options[@]}" >"$work/configure.log" 2>&1 || {
  tail -n 40 "$work/configure.log" >&2
  exit 1
}
echo "-- building" >&2
# Ninja's status line, one per hundred steps, is the progress shown.
NINJA_STATUS='[%f/%t] ' cmake --build . --parallel "$jobs" 2>&1 |
  awk '/^\[[0-9]+\/[0-9]+\]/ { split(substr($1, 2), n, "/"); if (n[1] % 100 == 0 || n[1] == n[2]) print "   " $1 >"/dev/stderr"; next }
       /error:|FAILED:/ { print >"/dev/stderr" }'
[ "${PIPESTATUS[0]}" -eq 0 ] || { echo "!! the Qt build failed" >&2; exit 1; }
cmake --install . >/dev/null

# What was built from, so a user of the zip can build and replace Qt.
{
  echo "Qt $version for Windows x64 (mingw-w64, shared), built by Pollen-Note's scripts/windows_qt.sh"
  echo "Debian source package: qt6-base $source_version"
  shown_toolchain="-DCMAKE_TOOLCHAIN_FILE=<the program's cmake/mingw-w64-x86_64.cmake>"
  echo "Configure line: configure -prefix <folder> ${qt_options[*]} -- $shown_toolchain ${cmake_options[*]:1}"
  echo "Compiler: $(x86_64-w64-mingw32-g++-posix --version | head -n1)"
  echo "Debian patches applied (debian/patches/series):"
  printf '  %s\n' $patches
} >"$prefix/pollen-note-qt-source.txt"
cp "$srcdir/LICENSES/LGPL-3.0-only.txt" "$srcdir/LICENSES/GPL-3.0-only.txt" "$prefix/" 2>/dev/null ||
  cp "$srcdir"/LICENSE.LGPL3 "$srcdir"/LICENSE.GPL3 "$prefix/"
# The bundled libraries' notices: each qt_attribution.json beside its licence.
mkdir -p "$prefix/attributions"
(cd "$srcdir" && find src -name qt_attribution.json) | while read -r f; do
  d=$prefix/attributions/$(dirname "$f" | tr / _)
  mkdir -p "$d"
  cp "$srcdir/$f" "$d/"
  for l in "$srcdir/$(dirname "$f")"/{LICENSE,COPYING,LICENCE,LICENSE.txt,COPYING.txt,*LICENSE*}; do
    [ -f "$l" ] && cp "$l" "$d/"
  done
done 2>/dev/null || true

(cd "$prefix" && find . -type f ! -name pollen-note-build.sha256 -print0 | sort -z | xargs -0 sha256sum >pollen-note-build.sha256)
echo "== Qt for Windows installed: $(du -sh "$prefix" | cut -f1)" >&2
echo "$prefix"
