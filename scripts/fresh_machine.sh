#!/usr/bin/env bash
# The fresh-machine check: what a new user of a minimal Debian 12 sees.
#   1. A fresh root (mmdebstrap --variant=apt, ca-certificates and git) with a
#      clone of this tree in it (its uncommitted changes too): ./run.sh there
#      installs what it needs, builds, and its main window maps on a private
#      Xvfb display. The Debian package is then built in that root
#      (scripts/package.sh) and checked with lintian (no errors).
#   2. Another fresh root: `apt-get install ./pollen-note_*.deb` installs the
#      package with its dependencies; started as a normal user from the desktop
#      entry's Exec line, the program shows its window, and a confirmed exit
#      writes ~/.local/share/pollen-note/PN014.sav (in a folder only the user
#      can open).
# The base root is made once and kept as build/fresh/bookworm-base.tar; the
# host's downloaded packages (/var/cache/apt/archives) are shared with the
# roots (hard links, or a bind mount across file systems), and what the roots
# download goes back there, so a second run downloads little. Every mount is
# undone and every process in the roots stopped, however the script ends.
#
# Needs root, network to deb.debian.org and the tools scripts/deps.sh
# installs; without one of them it prints one SKIPPED line and succeeds, or
# fails when CI=true. Prints the time it took.
#
#   FRESH_KEEP=1   keep the roots (build/fresh/run, build/fresh/package)
#   PN_JOBS=N      build with N jobs in the root (default: every core)
set -euo pipefail
cd "$(dirname "$0")/.."
source_tree=$PWD
started=$SECONDS
work=$source_tree/build/fresh
base=$work/bookworm-base.tar
mirror=deb.debian.org

cannot_run() {
  if [ "${CI:-}" = true ]; then
    echo "FAILED: the fresh-machine check cannot run: $1" >&2
    exit 1
  fi
  echo "SKIPPED: the fresh-machine check: $1"
  exit 0
}
[ "$(id -u)" -eq 0 ] || cannot_run "it needs root (mmdebstrap, chroot, mounts)"
missing=()
for tool in mmdebstrap chroot mount umount mountpoint tar git Xvfb openbox xdotool xprop xwininfo lintian; do
  command -v "$tool" >/dev/null || missing+=("$tool")
done
[ ${#missing[@]} -eq 0 ] || cannot_run "missing ${missing[*]}; scripts/deps.sh installs them"
timeout 15 bash -c ": <>/dev/tcp/$mirror/80" 2>/dev/null || cannot_run "no network to $mirror"

# The desktop functions of the real-desktop tests: a private Xvfb with
# openbox, windows by title, keys, the exit with its save.
# shellcheck source=../tests/desktop/lib.sh
. tests/desktop/lib.sh

mounts=() # mount points, undone newest first
roots=()  # the roots made here
cleanup() {
  local status=$? r p i
  # Whatever still runs inside a root (the program, a build) is ours.
  for r in "${roots[@]}"; do
    for p in /proc/[0-9]*; do
      [ "$(readlink "$p/root" 2>/dev/null)" = "$r" ] && kill -KILL "${p#/proc/}" 2>/dev/null
    done
  done
  pn_cleanup
  return_downloads
  for ((i = ${#mounts[@]} - 1; i >= 0; i--)); do
    umount "${mounts[i]}" 2>/dev/null || umount -l "${mounts[i]}" 2>/dev/null ||
      echo "could not unmount ${mounts[i]}" >&2
  done
  mounts=()
  if [ -z "${FRESH_KEEP:-}" ]; then
    for r in "${roots[@]}"; do remove_root "$r"; done
  fi
  exit "$status"
}
trap cleanup EXIT
trap 'exit 143' TERM INT

# Removes a root, never through a mount: refused while anything is mounted
# below it, and never crossing into another file system.
remove_root() {
  if grep -q " $1/" /proc/mounts; then
    echo "not removing $1: something is still mounted below it" >&2
    return 1
  fi
  rm -rf --one-file-system "$1"
}

in_mount() {
  mount "$@"
  mounts+=("${*: -1}")
}

# fresh_root NAME: a new root from the base tarball, with /proc, /dev, /sys,
# the X socket folder and the host's package cache mounted. Its path goes to
# the variable root.
fresh_root() {
  root=$work/$1
  [ -d "$root" ] && remove_root "$root"
  mkdir -p "$root"
  roots+=("$root")
  tar -xf "$base" -C "$root"
  in_mount -t proc proc "$root/proc"
  in_mount --bind /dev "$root/dev"
  if mountpoint -q /dev/pts; then in_mount --bind /dev/pts "$root/dev/pts"; fi
  in_mount -t sysfs sysfs "$root/sys"
  mkdir -p "$root/tmp/.X11-unix"
  in_mount --bind /tmp/.X11-unix "$root/tmp/.X11-unix"
  share_archive "$root/var/cache/apt/archives"
  cp /etc/resolv.conf "$root/etc/resolv.conf"
  # The shared package cache belongs to the host's apt user; downloads in the
  # root are written as root instead of as the root's own apt user.
  echo 'APT::Sandbox::User "root";' >"$root/etc/apt/apt.conf.d/90fresh-machine"
}

# share_archive DIR: the host's downloaded packages in the root's package
# cache DIR. Hard links where they can be made: the root then has a lock of
# its own, so an apt-get on the host at the same time does not stop the
# root's (apt-get does not wait for the cache's lock). A bind mount otherwise.
host_archive=/var/cache/apt/archives
linked_archives=()
share_archive() {
  if find "$host_archive" -maxdepth 1 -name '*.deb' -exec ln -f -t "$1" {} + 2>/dev/null; then
    linked_archives+=("$1")
  else
    in_mount --bind "$host_archive" "$1"
  fi
}
# What the roots downloaded goes to the host's cache, for the next run.
return_downloads() {
  local dir
  for dir in "${linked_archives[@]}"; do
    find "$dir" -maxdepth 1 -name '*.deb' -links 1 -exec ln -t "$host_archive" {} + 2>/dev/null || true
  done
  linked_archives=()
}

# in_root [chroot options] -- COMMAND...: COMMAND in the root with a clean
# environment and the private display.
in_root() {
  local opts=()
  while [ "$1" != -- ]; do opts+=("$1"); shift; done
  shift
  chroot "${opts[@]}" "$root" /usr/bin/env -i \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    LANG=C.UTF-8 TERM=dumb DISPLAY="$DISPLAY" \
    CMAKE_BUILD_PARALLEL_LEVEL="${PN_JOBS:-$(nproc)}" "$@"
}

step() { echo "== fresh machine: $* ($((SECONDS - started)) s)"; }
fail() {
  echo "FAIL fresh machine: $1"
  [ -n "${2:-}" ] && [ -f "$2" ] && tail -n 30 "$2" | sed 's/^/    /'
  exit 1
}

# wait_main SECONDS PID: until the main window is managed, while PID runs.
wait_main() {
  local i
  for i in $(seq "$1"); do
    [ -n "$(pn_windows "$PN_MAIN_TITLE")" ] && return 0
    kill -0 "$2" 2>/dev/null || return 1
    sleep 1
  done
  return 1
}

# The File menu's End and the save question's OK, as pn_end_with_save does,
# with time for a first start in a fresh root (its font cache, for one).
exit_attempt() {
  local main
  main=$(pn_windows "$PN_MAIN_TITLE" | head -n 1)
  xdotool windowactivate --sync "$main" 2>/dev/null || true
  pn_wait_focus "$main" 10 || true
  # A key typed while the new window is still taking the focus can be lost.
  local opened=""
  for _ in 1 2 3 4 5; do
    pn_key Escape
    pn_wait_popup 3 >/dev/null && { opened=1; break; }
  done
  [ -n "$opened" ] || { echo "Esc opened no File menu"; return 1; }
  pn_key x
  local question
  question=$(pn_wait_window 'P-Note (Save)' 10) || { echo "End(&X) asked no question"; return 1; }
  pn_wait_focus "$question" 10 || { echo "the save question did not get the focus"; return 1; }
  # A first start in a fresh root is slow (the user's font cache is built):
  # the question is given a moment to take the focus in its own event loop
  # too, not only in the window manager's view.
  sleep 1
  pn_key Return
  # The save syncs the file to the disk, slow on a busy machine.
  pn_wait_exit 30 || { echo "OK did not end the program"; return 1; }
}

# On a heavily loaded machine a key sent while the installed program's first
# window is still settling is now and then lost, and the program then still
# shows its main window with no question open. The check is where the
# confirmed exit saves, so the exit is tried again (said in the log); a
# program that keeps refusing still fails.
end_with_save() {
  local attempt
  for attempt in 1 2 3; do
    exit_attempt && return 0
    pn_running || return 1
    import -window root "$work/exit-attempt-$attempt.png" 2>/dev/null || true
    echo "   the exit did not take (attempt $attempt, screen in build/fresh/exit-attempt-$attempt.png); trying again"
    sleep 2
  done
  return 1
}

mkdir -p "$work"
# A folder left by an earlier, broken run is no base.
[ -f "$base" ] || rm -rf "$base" "$base.part"
if [ ! -s "$base" ]; then
  step "making the base root (mmdebstrap bookworm)"
  # The format is named: mmdebstrap tells it from the name's ending otherwise,
  # and "$base.part" would become a folder.
  mmdebstrap --variant=apt --format=tar --include=ca-certificates,git bookworm "$base.part" \
    >"$work/mmdebstrap.log" 2>&1 || fail "mmdebstrap could not make the base root" "$work/mmdebstrap.log"
  mv "$base.part" "$base"
fi

desktop=$work/desktop
mkdir -p "$desktop"
pn_desktop_start "$desktop" || fail "no private X server"

step "./run.sh in a fresh root"
fresh_root run
clone=$root/root/pollen-note
git clone -q --no-local "$source_tree" "$clone"
# The tree as it stands: its uncommitted changes and new files too.
git diff HEAD --binary | git -C "$clone" apply --binary --allow-empty
git ls-files -z --others --exclude-standard | xargs -0 -r cp --parents -t "$clone"
in_root -- HOME=/root /bin/bash -c 'cd /root/pollen-note && exec ./run.sh' >"$work/run.log" 2>&1 &
run_pid=$!
# Installing and building on a slow machine takes a while.
wait_main 2400 "$run_pid" || fail "./run.sh did not show the main window" "$work/run.log"
import -window root "$work/run.png" 2>/dev/null || true
echo "PASS ./run.sh on a fresh Debian 12 shows the main window (build/fresh/run.png)"
kill -KILL "$run_pid"
wait "$run_pid" 2>/dev/null || true

step "the Debian package"
in_root -- HOME=/root /bin/bash -c 'cd /root/pollen-note && scripts/package.sh build/release' \
  >"$work/package.log" 2>&1 || fail "scripts/package.sh failed" "$work/package.log"
deb=$(tail -n 1 "$work/package.log")
cp "$root$deb" "$work/"
deb=$work/$(basename "$deb")
lintian --fail-on error --tag-display-limit 0 "$deb" >"$work/lintian.log" 2>&1 ||
  fail "lintian reports errors on the package" "$work/lintian.log"
sed 's/^/    /' "$work/lintian.log" | grep -v 'running with root privileges' || true
echo "PASS the package $(basename "$deb") has no lintian errors"

step "the package in another fresh root"
fresh_root package
cp "$deb" "$root/root/"
in_root -- HOME=/root /bin/bash -c \
  'cd /root && apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq ./pollen-note_*.deb' \
  >"$work/apt.log" 2>&1 || fail "apt-get install ./$(basename "$deb") failed" "$work/apt.log"
echo "PASS apt-get install ./$(basename "$deb") installs it with its dependencies"

chroot "$root" useradd --create-home --uid 1000 --user-group --shell /bin/bash user
home=/home/user
install -d -m 700 -o 1000 -g 1000 "$root/tmp/runtime-user"
exec_line=$(sed -n 's/^Exec=//p' "$root/usr/share/applications/org.pollen_note.PollenNote.desktop" | head -n 1)
in_root --userspec=1000:1000 --groups=1000 -- HOME=$home USER=user LOGNAME=user \
  XDG_RUNTIME_DIR=/tmp/runtime-user /bin/sh -c "exec $exec_line" >"$work/program.log" 2>&1 &
PN_PROGRAM_PID=$!
PN_PIDS+=("$PN_PROGRAM_PID")
wait_main 60 "$PN_PROGRAM_PID" || fail "the installed program ($exec_line) showed no window" "$work/program.log"
echo "PASS the installed program starts from its menu entry's Exec line ($exec_line) as a normal user"
end_with_save || {
  import -window root "$work/exit.png" 2>/dev/null || true
  fail "the confirmed exit did not end the program (build/fresh/exit.png)" "$work/program.log"
}
settings=$root$home/.local/share/pollen-note/PN014.sav
[ -s "$settings" ] || fail "no settings file in ~/.local/share/pollen-note/ after the confirmed exit" "$work/program.log"
[ "$(stat -c '%a %u' "$(dirname "$settings")")" = "700 1000" ] ||
  fail "~/.local/share/pollen-note/ is not the user's alone: $(stat -c '%a %u' "$(dirname "$settings")")"
[ ! -e "$root/usr/bin/PN014.sav" ] || fail "a settings file appeared beside the installed program"
echo "PASS a confirmed exit writes ~/.local/share/pollen-note/PN014.sav, in a folder only the user can open"

echo "fresh-machine check passed in $((SECONDS - started)) s"
