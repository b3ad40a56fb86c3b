#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need, if any
# are missing. Sourced by run.sh (pn_install_run_missing: building and running
# only), scripts/package.sh (pn_install_package_missing: building the Debian
# package) and test.sh (pn_install_missing: everything).

# Compiler, CMake, Ninja, Qt and the Japanese font.
pn_run_packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev libpng-dev
  libxcb1-dev  # the window manager's frame, read from the X server
  libsm-dev libice-dev  # the program's own X session client (logout, checkpoint)
  fonts-ipafont-gothic
)

# The Debian package (scripts/package.sh): dpkg-shlibdeps finds the
# libraries' packages, and CPack runs file on every installed file first.
pn_package_packages=(dpkg-dev file)

# Everything, testing included.
pn_packages=(
  "${pn_run_packages[@]}"
  "${pn_package_packages[@]}"
  libgtest-dev libgmock-dev libbenchmark-dev
  clang-14 libclang-rt-14-dev
  xvfb xauth python3
  # the real-desktop tests, the install check and the screenshots: a window
  # manager under Xvfb, input, window properties, screenshots, the desktop
  # file and metainfo validators
  openbox xdotool x11-utils wmctrl imagemagick desktop-file-utils appstream
  # xrandr: several RandR 1.5 monitors on Xvfb's one screen
  x11-xserver-utils
  # the Windows build of the core: cross compiler, GoogleTest's source, wine
  mingw-w64 googletest wine wine64
  # the wine scenarios: Japanese text put on the X clipboard to paste
  xclip
  # the clipboard manager scenario: a small clipboard manager of the suite's
  # own (CLIPBOARD_MANAGER, SAVE_TARGETS) written with python3-xlib
  python3-xlib
  # the Windows zip (scripts/package-windows.sh) and its unpacking
  zip unzip
  # setfacl: a replaced text file keeps its access list (chosen-file tests)
  acl
  # the font dialog tests: faces whose styles are named Book, Oblique, Italic
  # and Condensed (the slanted and condensed styles are in -extra)
  fonts-dejavu-core fonts-dejavu-extra
  # the fresh-machine check: minimal Debian roots, mounting what a root
  # needs, the package's checker
  mmdebstrap mount lintian
  # the Wayland scenario: a compositor with an X server inside, Qt's plugin
  weston xwayland qt6-wayland
  # the screen reader scenarios: a D-Bus session of their own, at-spi2-core's
  # bus launcher and registry, the reading client; Qt's own translations
  # (the program loads them; the Japanese session's checks read them)
  dbus dbus-x11 at-spi2-core python3-pyatspi qt6-translations-l10n
  # the logout scenarios: two real session managers, Xfce's with its window
  # manager
  x11-session-utils xfce4-session xfwm4
  # the placement scenarios under KDE's and GNOME's window managers too;
  # KWin's own frame (Breeze): without it KWin draws no frame at all
  kwin-x11 kwin-style-breeze mutter
)

pn_install_list() {
  local missing=()
  local p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing missing Debian packages: ${missing[*]}"
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    echo "This needs root rights; asking through sudo."
    sudo=(sudo)
  fi
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

pn_install_run_missing() { pn_install_list "${pn_run_packages[@]}" "$@"; }
pn_install_package_missing() { pn_install_list "${pn_run_packages[@]}" "${pn_package_packages[@]}" "$@"; }
pn_install_missing() { pn_install_list "${pn_packages[@]}" "$@"; }
