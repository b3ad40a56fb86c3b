#!/usr/bin/env python3
"""What the user feels after the start, on a real X server (private Xvfb,
-displayfd, no window manager), each measured against its floor in the same
rounds:

  windows  every window the user opens, in one process with the largest
           record, from its command to its first paint, against a bare
           QDialog of the same size showing the same text
           (bench/window_probe.cpp); Qt's font and file dialogs as a report
  exit     from OK in the save question to the end of the process, largest
           record, page 1 edited once and the recovery record written,
           against writing the same bytes with write, fsync, rename and fsync
           of the folder in the same place (bench/exit_probe.cpp,
           bench/exit_floor.cpp); on the file system of --disk-dir
  typing   a key press (XTEST) to the paint of the page box, in a page of
           65000 bytes of mixed Japanese and ASCII against an empty page of
           the same process, recovery record on (bench/type_probe.cpp)

Each pass has its own Xvfb and its own processes. A figure is the median of
the per-pass ratios of medians, with their range. One "target ..." or
"report ..." line per figure; MISS where a target is missed. Exits non-zero
only when a run itself fails. Every wait is bounded.

  xwindows_bench.py --build-dir build/bench [--passes 3] [--rounds 15]
                    [--typing-rounds 60] [--only windows,exit,typing] [--disk-dir DIR]
                    [--compare OTHER_BUILD/bench-folder]

With --compare, another build's probes run in the same passes (the exit's in
the same rounds, the windows' and typing's as a second process beside), and
its figures are reported beside.
"""
import argparse
import ctypes
import ctypes.util
import os
import select
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from xstart_bench import fresh_env, start_xvfb, stop  # noqa: E402

WINDOW_LIMIT = 1.5
EXIT_LIMIT = 1.3
TYPING_LIMIT = 1.3
# id, name, report only
WINDOWS = [("calendar", "the calendar", False), ("style", "the style dialog", False),
           ("stamp", "the stamp dialog", False), ("label", "Label (Custom)", False),
           ("version", "the version dialog", False), ("delete", "the delete question", False),
           ("save", "the save question", False), ("font", "Qt's font dialog", True),
           ("file", "Qt's file dialog", True)]


def median(values):
    return statistics.median(values) if values else float("nan")


def read_line(process, timeout, what):
    """One line of the probe's standard output, within `timeout` seconds."""
    deadline = time.monotonic() + timeout
    line = b""
    fd = process.stdout.fileno()
    while not line.endswith(b"\n"):
        left = deadline - time.monotonic()
        ready, _, _ = select.select([fd], [], [], max(left, 0))
        if not ready:
            raise RuntimeError("no %s within %g s" % (what, timeout))
        chunk = os.read(fd, 1)
        if not chunk:
            raise RuntimeError("the probe ended (status %s) before %s" % (process.wait(), what))
        line += chunk
    return dict(f.split("=", 1) for f in line.decode().split() if "=" in f)


def spawn(command, env, stdin=subprocess.DEVNULL):
    return subprocess.Popen(command, env=env, cwd=env["HOME"], stdin=stdin, stdout=subprocess.PIPE,
                            stderr=subprocess.DEVNULL, start_new_session=True)


def fs_type(path):
    """The type of the file system that holds `path`, from /proc/mounts."""
    path = os.path.realpath(path)
    best, kind = "", "unknown"
    try:
        with open("/proc/mounts") as mounts:
            for entry in mounts:
                fields = entry.split()
                point = fields[1]
                if (path == point or path.startswith(point.rstrip("/") + "/")) and len(point) > len(best):
                    best, kind = point, fields[2]
    except OSError:
        pass
    return kind


def verdict(value, limit):
    if limit is None:
        return ""
    return " (limit %g) %s" % (limit, "PASS" if value <= limit else "MISS")


def figure(kind, text, subject, floor, limit):
    """`subject` and `floor`: per pass, the lists of times in ms."""
    per_pass = [median(s) / median(f) for s, f in zip(subject, floor) if s and f]
    if not per_pass:
        print("%s real X, %s: no measurement" % (kind, text))
        return
    value = median(per_pass)
    print("%s real X, %s: ratio %.2f, passes %.2f-%.2f%s [%.2f ms vs %.2f ms]"
          % (kind, text, value, min(per_pass), max(per_pass), verdict(value, limit),
             median([t for p in subject for t in p]), median([t for p in floor for t in p])))


# -- windows ---------------------------------------------------------------

def windows_pass(build, record, rounds, scratch, display):
    run_dir = tempfile.mkdtemp(dir=scratch)
    env = fresh_env(run_dir, display)
    folder = os.path.join(run_dir, "program")
    os.makedirs(folder)
    shutil.copy2(record, os.path.join(folder, "PN014.sav"))
    process = spawn([os.path.join(build, "bench", "pollen_window_probe"), folder + "/", str(rounds)], env)
    out = {}
    try:
        # Each window's pair takes well under a second; the style and stamp
        # dialogs with the largest record's texts take longer.
        timeout = 60 + rounds * 30
        while True:
            fields = read_line(process, timeout, "the window probe's results")
            if "window" not in fields:
                break
            ms = lambda text: [int(t) / 1e6 for t in text.split(",") if t]
            out[fields["window"]] = {"ours": ms(fields["ours"]), "bare": ms(fields["bare"]),
                                     "first_ours": int(fields["first_ours"]) / 1e6,
                                     "first_bare": int(fields["first_bare"]) / 1e6,
                                     "chars": int(fields["chars"])}
    finally:
        stop(process)
        shutil.rmtree(run_dir, ignore_errors=True)
    return out


def report_windows(passes, prefix=""):
    lead = "other build, " if prefix else "(4) "
    for wid, name, report in WINDOWS:
        got = [p[wid] for p in passes if wid in p]
        if not got:
            print("report real X, %s%s: not measured" % (lead, name))
            continue
        figure("report" if report or prefix else "target",
               "%s%s (largest record) vs a bare dialog of the same size with the same %d characters, "
               "command to first paint" % (lead, name, got[0]["chars"]),
               [g["ours"] for g in got], [g["bare"] for g in got], None if report or prefix else WINDOW_LIMIT)
        print("report real X, %s%s, first opening in the process: %.1f ms vs bare %.1f ms (medians of passes)"
              % (lead, name, median([g["first_ours"] for g in got]), median([g["first_bare"] for g in got])))


# -- exit ------------------------------------------------------------------

def exit_run(command, env):
    process = spawn(command, env)
    try:
        fields = read_line(process, 60, "the moment of OK")
        status = process.wait(timeout=60)
        t1 = time.monotonic_ns()
    finally:
        stop(process)
    if status != 0 or "ok_ns" not in fields:
        raise RuntimeError("%s ended with status %s" % (os.path.basename(command[0]), status))
    return (t1 - int(fields["ok_ns"])) / 1e6


def exit_pass(build, record, rounds, disk, display, other=None):
    times = {"program": [], "floor": [], "other": []}
    saved = record  # the bytes the floor writes: the last file the program saved
    kinds = ["program", "floor"] + (["other"] if other else [])
    for round_number in range(-1, rounds):
        start = max(round_number, 0) % len(kinds)
        for which in kinds[start:] + kinds[:start]:
            run_dir = tempfile.mkdtemp(dir=disk, prefix="pollen-exit-")
            try:
                env = fresh_env(run_dir, display)
                folder = os.path.join(run_dir, "program")
                os.makedirs(folder)
                target = os.path.join(folder, "PN014.sav")
                shutil.copy2(record, target)
                if which == "floor":
                    ms = exit_run([os.path.join(build, "bench", "pollen_exit_floor"), folder + "/", saved], env)
                else:
                    probe_build = build if which == "program" else other
                    ms = exit_run([os.path.join(probe_build, "bench", "pollen_exit_probe"), folder + "/"], env)
                    if which == "program":
                        saved = os.path.join(disk, "pollen-exit-saved.sav")
                        shutil.copy2(target, saved)
                if round_number >= 0:
                    times[which].append(ms)
            finally:
                shutil.rmtree(run_dir, ignore_errors=True)
    return times


# -- typing ----------------------------------------------------------------

class Keys:
    """XTEST key presses on a display, to the window given the input focus."""

    def __init__(self, display):
        x = self.x = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
        t = self.t = ctypes.CDLL(ctypes.util.find_library("Xtst") or "libXtst.so.6")
        x.XOpenDisplay.restype = ctypes.c_void_p
        x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x.XStringToKeysym.restype = ctypes.c_ulong
        x.XStringToKeysym.argtypes = [ctypes.c_char_p]
        x.XKeysymToKeycode.restype = ctypes.c_ubyte
        x.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        x.XSetInputFocus.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_ulong]
        x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        x.XFlush.argtypes = [ctypes.c_void_p]
        x.XCloseDisplay.argtypes = [ctypes.c_void_p]
        t.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
        self.dpy = x.XOpenDisplay(display.encode())
        if not self.dpy:
            raise RuntimeError("cannot open display " + display)
        self.code = x.XKeysymToKeycode(self.dpy, x.XStringToKeysym(b"x"))

    def focus(self, window):
        self.x.XSetInputFocus(self.dpy, window, 2, 0)  # RevertToParent, CurrentTime
        self.x.XSync(self.dpy, 0)

    def key(self, down):
        self.t.XTestFakeKeyEvent(self.dpy, self.code, 1 if down else 0, 0)
        self.x.XFlush(self.dpy)

    def close(self):
        self.x.XCloseDisplay(self.dpy)


def typing_pass(build, record, rounds, scratch, display):
    run_dir = tempfile.mkdtemp(dir=scratch)
    env = fresh_env(run_dir, display)
    folder = os.path.join(run_dir, "program")
    os.makedirs(folder)
    shutil.copy2(record, os.path.join(folder, "PN014.sav"))
    keys = Keys(display)
    process = spawn([os.path.join(build, "bench", "pollen_type_probe"), folder + "/"], env,
                    stdin=subprocess.PIPE)
    times = {1: [], 2: []}
    chars = {}
    try:
        for round_number in range(-1, rounds):
            for page in ([1, 2] if round_number % 2 else [2, 1]):
                process.stdin.write(b"page %d\n" % page)
                process.stdin.flush()
                window = int(read_line(process, 30, "the page shown")["win"])
                keys.focus(window)
                t0 = time.monotonic_ns()
                keys.key(True)
                fields = read_line(process, 30, "the paint of a key press")
                keys.key(False)
                if int(fields["page"]) != page:
                    raise RuntimeError("the key went to page %s, not %d" % (fields["page"], page))
                chars[page] = int(fields["chars"])
                if round_number >= 0:
                    times[page].append((int(fields["painted_ns"]) - t0) / 1e6)
                time.sleep(0.05)
        process.stdin.close()
        process.wait(timeout=30)
    finally:
        stop(process)
        keys.close()
        shutil.rmtree(run_dir, ignore_errors=True)
    return times[1], times[2], chars.get(1, 0)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build-dir", required=True, help="the bench preset's build folder")
    parser.add_argument("--passes", type=int, default=3)
    parser.add_argument("--rounds", type=int, default=15)
    parser.add_argument("--only", default="windows,exit,typing")
    parser.add_argument("--typing-rounds", type=int, default=0,
                        help="key presses on each page per pass (default: 4 x --rounds)")
    parser.add_argument("--compare", metavar="BUILD_DIR",
                        help="another build's bench folder, measured in the same passes")
    parser.add_argument("--disk-dir", default=tempfile.gettempdir(),
                        help="where the exit's settings folders are made (a real disk, not tmpfs)")
    args = parser.parse_args()
    build = os.path.abspath(args.build_dir)
    parts = set(args.only.split(","))
    scratch = tempfile.mkdtemp(prefix="pollen-xwindows-")
    write = os.path.join(build, "bench", "pollen_write_largest")
    results = {"windows": [], "exit": [], "typing": [], "other windows": [], "other typing": []}
    other = os.path.abspath(args.compare) if args.compare else None
    typing_rounds = args.typing_rounds or 4 * args.rounds
    try:
        largest = os.path.join(scratch, "largest.sav")
        typing = os.path.join(scratch, "typing.sav")
        subprocess.run([write, largest], check=True, timeout=60)
        subprocess.run([write, typing, "typing"], check=True, timeout=60)
        for number in range(args.passes):
            pass_dir = os.path.join(scratch, "pass%d" % number)
            os.makedirs(pass_dir)
            server, display = start_xvfb(os.path.join(pass_dir, "xvfb.log"))
            try:
                # With another build, the two take turns in which goes first.
                builds = [("", build)] + ([("other ", other)] if other else [])
                if number % 2:
                    builds.reverse()
                for prefix, which in builds:
                    if "windows" in parts:
                        results[prefix + "windows"].append(
                            windows_pass(which, largest, args.rounds, pass_dir, display))
                if "exit" in parts:
                    results["exit"].append(exit_pass(build, largest, args.rounds, args.disk_dir, display, other))
                for prefix, which in builds:
                    if "typing" in parts:
                        results[prefix + "typing"].append(
                            typing_pass(which, typing, typing_rounds, pass_dir, display))
            finally:
                stop(server)
    finally:
        shutil.rmtree(scratch, ignore_errors=True)
        saved = os.path.join(args.disk_dir, "pollen-exit-saved.sav")
        if os.path.exists(saved):
            os.remove(saved)

    print("real X (Xvfb, no window manager): %d passes x %d rounds (typing: %d key presses a page)"
          % (args.passes, args.rounds, typing_rounds))
    for prefix in ["", "other "] if other else [""]:
        if results[prefix + "windows"]:
            report_windows(results[prefix + "windows"], prefix)
    if results["exit"]:
        kind = fs_type(args.disk_dir)
        note = "" if kind != "tmpfs" else " (tmpfs: a flush costs nothing here, use --disk-dir)"
        text = ("(5) exit, OK in the save question to the end of the process (largest record, %s on %s%s) "
                "vs write+fsync+rename+fsync of the folder" % (args.disk_dir, kind, note))
        figure("target", text, [p["program"] for p in results["exit"]],
               [p["floor"] for p in results["exit"]], EXIT_LIMIT)
        if other:
            figure("report", "other build, " + text, [p["other"] for p in results["exit"]],
                   [p["floor"] for p in results["exit"]], None)
    for prefix in ["", "other "] if other else [""]:
        got = results[prefix + "typing"]
        if got:
            figure("report" if prefix else "target",
                   "%s(6) typing, key press (XTEST) to its paint, a page of 65000 bytes (%d characters) "
                   "vs an empty page, recovery record on" % (prefix and "other build, ", got[0][2]),
                   [f for f, _, _ in got], [e for _, e, _ in got], None if prefix else TYPING_LIMIT)
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main())
    except (RuntimeError, subprocess.SubprocessError, OSError) as error:
        print("xwindows_bench: %s" % error, file=sys.stderr)
        sys.exit(1)
