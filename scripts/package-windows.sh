#!/usr/bin/env bash
# Builds the zip a Windows user unpacks and runs:
#   build/windows/pollen-note-<version>-windows-x64.zip
# pollen-note.exe with Qt's DLLs and the plugins it loads beside it (shared,
# so a user can replace Qt), the compiler's runtime DLLs once, the licence
# texts, which Debian source package Qt was built from and how, and a short
# README. Qt for Windows comes from scripts/windows_qt.sh (built once).
# Prints the zip's path on its last line.
set -euo pipefail
export LC_ALL=C
cd "$(dirname "$0")/.."

PN_WINDOWS_QT=$(scripts/windows_qt.sh | tail -n1)
export PN_WINDOWS_QT
# PN_WINDOWS_BUILD: a windows preset build folder that has built the program
# already (scripts/windows.sh passes its own); otherwise one without tests.
build=${PN_WINDOWS_BUILD:-build/windows-package}
if [ -z "${PN_WINDOWS_BUILD:-}" ]; then
  # Configured afresh each time: the Qt folder may have changed.
  cmake --preset windows -B "$build" --fresh -DPN_BUILD_TESTS=OFF >/dev/null
fi
cmake --build "$build" -j "${PN_JOBS:-$(nproc)}" --target pollen-note >/dev/null

version=$(sed -n 's/^project(PollenNote VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
name=pollen-note-$version-windows-x64
stage=build/windows/$name
zip=$PWD/build/windows/$name.zip
rm -rf "$stage" "$zip"
mkdir -p "$stage/platforms" "$stage/styles" "$stage/licences/qt"

cp "$build/pollen-note.exe" "$stage/"
for dll in Qt6Core Qt6Gui Qt6Widgets Qt6Network libstdc++-6 libgcc_s_seh-1 libwinpthread-1; do
  cp "$build/$dll.dll" "$stage/"
done
cp "$build/platforms/qwindows.dll" "$stage/platforms/"
cp "$build/styles/qwindowsvistastyle.dll" "$stage/styles/"

# Without their symbol tables: a third of the size (Qt's LGPL asks for the
# DLLs to be replaceable, which stripping leaves as it is).
find "$stage" -name '*.dll' -o -name '*.exe' | xargs x86_64-w64-mingw32-strip --strip-unneeded

cp packaging/copyright "$stage/licences/pollen-note.txt"
cp "$PN_WINDOWS_QT"/LGPL-3.0-only.txt "$PN_WINDOWS_QT"/GPL-3.0-only.txt "$stage/licences/qt/"
cp -r "$PN_WINDOWS_QT/attributions" "$stage/licences/qt/bundled-libraries"
# The GCC runtime library exception (libstdc++, libgcc) and winpthreads'
# licence, as Debian ships them with the cross compiler.
cp /usr/share/doc/gcc-mingw-w64-base/copyright "$stage/licences/gcc-runtime.txt"
cp /usr/share/doc/mingw-w64-common/copyright "$stage/licences/mingw-w64-winpthreads.txt"
cp "$PN_WINDOWS_QT/pollen-note-qt-source.txt" "$stage/QT-SOURCE.txt"

cat >"$stage/README.txt" <<TXT
Pollen-Note $version for Windows (64-bit)

Unpack the whole folder anywhere you can write to and start pollen-note.exe.
The settings file PN014.sav is kept beside pollen-note.exe; in a folder that
cannot be written (such as C:\\Program Files) the program warns at start.

The program is not signed: Windows SmartScreen may warn about a downloaded
zip ("Windows protected your PC"). Choose "More info", then "Run anyway", or
unblock the zip in its Properties before unpacking.

Qt is used under the GNU LGPL version 3 as separate DLLs (Qt6*.dll and the
plugins in platforms\\ and styles\\); you may replace them with your own build
of the same Qt version. QT-SOURCE.txt names the Debian source package, the
configure line and the patches they were built with. The licence texts are in
licences\\.
TXT
# Windows line ends for the texts a user opens in Notepad.
find "$stage" -maxdepth 1 -name '*.txt' -exec sed -i 's/$/\r/' {} +

(cd build/windows && zip -qr -X "$zip" "$name")
echo "$zip"
