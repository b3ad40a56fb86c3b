#!/usr/bin/env python3
"""What the user feels after the start, on a real X server (private Xvfb,
-displayfd, no window manager), each measured against its floor in the same
rounds:

  windows  every window the user opens, in one process with the largest
           record, from its command to its first paint, against a bare
           QDialog of the same size showing the same text
           (bench/window_probe.cpp); Qt's font and file dialogs as a report
  exit     Return on OK in the save question (XTEST, 0.2 s after the
           question's first paint, as a user reacts) to the main window gone
           as this client reads it from the X server (the exit as felt), and
           to the end of the process; largest record, page 1 edited once and
           the recovery record written; each against writing the same bytes
           with write, fsync, rename and fsync of the folder in the same place
           (bench/exit_probe.cpp, bench/exit_floor.cpp); on the file system
           of --disk-dir, which is named with its device and mount options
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
EXIT_FELT_LIMIT = 1.15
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

# A user's reaction to the question before Return: the program may use the
# moment, as it would with any user, for what it can do before OK.
REACTION_S = 0.2


def wait_ended(process, timeout):
    """The monotonic ns at which `process` ended, read as it ends, within
    `timeout` seconds; the process is reaped. Popen.wait with a timeout looks
    after 1, 2, 4, 8 ... ms of sleep, so the end it reports comes up to as
    long again after the real one (0.6 ms on the floor's 2.8, 2.7 ms on the
    program's 8.3 when measured side by side): a pidfd says it at once."""
    try:
        fd = os.pidfd_open(process.pid)
    except (AttributeError, OSError):
        fd = None
    try:
        if fd is not None:
            waiter = select.poll()
            waiter.register(fd, select.POLLIN)
            if not waiter.poll(timeout * 1000):
                raise RuntimeError("%s did not end within %g s" % (process.args[0], timeout))
            ended = time.monotonic_ns()
        else:
            # Without pidfds (Python before 3.9, Linux before 5.3): looks every
            # 0.1 ms, without reaping, so that the moment is not lost.
            deadline = time.monotonic() + timeout
            while os.waitid(os.P_PID, process.pid, os.WEXITED | os.WNOHANG | os.WNOWAIT) is None:
                if time.monotonic() > deadline:
                    raise RuntimeError("%s did not end within %g s" % (process.args[0], timeout))
                time.sleep(0.0001)
            ended = time.monotonic_ns()
    finally:
        if fd is not None:
            os.close(fd)
    process.wait(timeout=timeout)
    return ended


def memory_shape(pid):
    """What a process holds, from /proc/PID/smaps: (KiB of anonymous memory,
    the number of mappings, {file: KiB of its own pages in}) for the files
    that can be mapped again by path; a file mapping's private copies of pages
    count as anonymous, as the kernel counts them."""
    anon, mappings, files, path = 0, 0, {}, None
    with open("/proc/%d/smaps" % pid) as smaps:
        for line in smaps:
            key = line.split(None, 1)[0]
            if not key.endswith(":"):
                mappings += 1
                fields = line.split(None, 5)
                name = fields[5].strip() if len(fields) > 5 else ""
                path = name if name.startswith("/") and not name.endswith("(deleted)") else None
            elif key == "Anonymous:":
                anon += int(line.split()[1])
                if path:
                    files[path] -= int(line.split()[1])
            elif key == "Rss:" and path:
                files[path] = files.get(path, 0) + int(line.split()[1])
    return anon, mappings, files


def exit_run(command, env, keys, shape=None):
    """One exit: (ms to the main window gone, ms to the end of the process),
    both from the moment Return is sent; the floor gives its own moment of OK
    and only the end of its process. `shape`, a list, gets the program's
    memory_shape as it stands when Return is sent."""
    process = spawn(command, env)
    try:
        fields = read_line(process, 60, "the question or the moment of OK")
        gone = None
        if "question" in fields:
            main, question = int(fields["main"]), int(fields["question"])
            keys.watch(main)
            time.sleep(REACTION_S)
            if shape is not None:
                shape.append(memory_shape(process.pid))
            keys.focus(question)
            t0 = time.monotonic_ns()
            keys.key(True, "Return")
            keys.key(False, "Return")
            gone = keys.wait_gone(main, 60)
        else:
            t0 = int(fields["ok_ns"])
        t1 = wait_ended(process, 60)
        status = process.returncode
    finally:
        stop(process)
    if status != 0:
        raise RuntimeError("%s ended with status %s" % (os.path.basename(command[0]), status))
    return (None if gone is None else (gone - t0) / 1e6), (t1 - t0) / 1e6


def end_floor_run(build, shape):
    """The end of a process that holds only `shape` (bench/end_floor.cpp):
    ms from its last moment before _Exit to its end."""
    anon, mappings, files = shape
    command = [os.path.join(build, "bench", "pollen_end_floor"), str(anon), str(mappings)] + \
        ["%d:%s" % (kib, path) for path, kib in files.items() if kib > 0]
    process = subprocess.Popen(command, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                               stderr=subprocess.DEVNULL)
    try:
        t0 = int(read_line(process, 60, "the end floor's last moment")["end_ns"])
        t1 = wait_ended(process, 60)
    finally:
        stop(process)
    if process.returncode != 0:
        raise RuntimeError("pollen_end_floor ended with status %s" % process.returncode)
    return (t1 - t0) / 1e6


def exit_pass(build, record, rounds, disk, display, other=None):
    times = {"program": [], "program gone": [], "floor": [], "other": [], "other gone": [],
             "end floor": [], "shape": []}
    saved = record  # the bytes the floor writes: the last file the program saved
    kinds = ["program", "floor"] + (["other"] if other else [])
    keys = Keys(display)
    try:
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
                        command = [os.path.join(build, "bench", "pollen_exit_floor"), folder + "/", saved]
                    else:
                        probe_build = build if which == "program" else other
                        command = [os.path.join(probe_build, "bench", "pollen_exit_probe"), folder + "/"]
                    shape = [] if which == "program" else None
                    gone, ended = exit_run(command, env, keys, shape)
                    if which == "program":
                        saved = os.path.join(disk, "pollen-exit-saved.sav")
                        shutil.copy2(target, saved)
                    if round_number >= 0:
                        times[which].append(ended)
                        if gone is not None:
                            times[which + " gone"].append(gone)
                        if shape:
                            # Right after the program, while what it had mapped is still cached.
                            times["end floor"].append(end_floor_run(build, shape[0]))
                            times["shape"].append(shape[0])
                finally:
                    shutil.rmtree(run_dir, ignore_errors=True)
    finally:
        keys.close()
    return times


def disk_of(path):
    """Device, file system and mount options of the mount that holds `path`
    (/proc/self/mountinfo), and the device's model and rotational flag."""
    path = os.path.realpath(path)
    best = None
    try:
        with open("/proc/self/mountinfo") as mounts:
            for entry in mounts:
                left, right = entry.split(" - ", 1)
                fields, after = left.split(), right.split()
                point = fields[4]
                if (path == point or path.startswith(point.rstrip("/") + "/")) and \
                        (best is None or len(point) > len(best[0])):
                    # The mount's own options, then the file system's, each once.
                    options = list(dict.fromkeys(fields[5].split(",") + after[2].split(",")))
                    best = (point, after[0], after[1], ",".join(options), fields[2])
    except OSError:
        return "unknown disk"
    if best is None:
        return "unknown disk"
    point, kind, device, options, numbers = best
    about = ""
    try:
        block = os.path.realpath("/sys/dev/block/" + numbers)
        # A partition's own folder has no queue: its disk's is one up.
        queue = block + "/queue" if os.path.isdir(block + "/queue") else os.path.dirname(block) + "/queue"
        disk = os.path.dirname(queue)
        turns = open(queue + "/rotational").read().strip() == "1"
        model = open(disk + "/device/model").read().strip() if os.path.exists(disk + "/device/model") else ""
        about = ", %sthe kernel's rotational flag %d" % (model + ", " if model else "", 1 if turns else 0)
    except OSError:
        pass
    return "%s on %s (%s, mounted at %s with %s%s)" % (path, device, kind, point, options, about)


def build_of(build):
    """The build type of a CMake build folder and the commit of its sources."""
    kind = "unknown build type"
    try:
        with open(os.path.join(build, "CMakeCache.txt")) as cache:
            for line in cache:
                if line.startswith("CMAKE_BUILD_TYPE:"):
                    kind = line.split("=", 1)[1].strip()
                elif line.startswith("CMAKE_HOME_DIRECTORY:"):
                    source = line.split("=", 1)[1].strip()
    except OSError:
        return "%s (no CMakeCache.txt)" % build
    commit = "no git"
    try:
        head = subprocess.run(["git", "-C", source, "rev-parse", "--short", "HEAD"], capture_output=True,
                              text=True, timeout=10)
        dirty = subprocess.run(["git", "-C", source, "status", "--porcelain", "--untracked-files=no"],
                               capture_output=True, text=True, timeout=10)
        if head.returncode == 0:
            commit = "commit " + head.stdout.strip() + (" with changes" if dirty.stdout.strip() else "")
    except (OSError, subprocess.SubprocessError, NameError):
        pass
    return "%s (%s, %s)" % (build, kind, commit)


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
        x.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
        x.XPending.argtypes = [ctypes.c_void_p]
        x.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
        x.XConnectionNumber.argtypes = [ctypes.c_void_p]
        t.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
        self.dpy = x.XOpenDisplay(display.encode())
        if not self.dpy:
            raise RuntimeError("cannot open display " + display)
        self.code = x.XKeysymToKeycode(self.dpy, x.XStringToKeysym(b"x"))
        self.codes = {"x": self.code, "Return": x.XKeysymToKeycode(self.dpy, x.XStringToKeysym(b"Return"))}

    def focus(self, window):
        self.x.XSetInputFocus(self.dpy, window, 2, 0)  # RevertToParent, CurrentTime
        self.x.XSync(self.dpy, 0)

    def key(self, down, name="x"):
        self.t.XTestFakeKeyEvent(self.dpy, self.codes[name], 1 if down else 0, 0)
        self.x.XFlush(self.dpy)

    def watch(self, window):
        """Selects the window's own structure events (StructureNotifyMask)."""
        self.x.XSelectInput(self.dpy, window, 1 << 17)
        self.x.XSync(self.dpy, 0)
        # The server hands a gone client's window numbers to later clients:
        # what is queued is about an earlier window of the same number.
        event = ctypes.create_string_buffer(192)
        while self.x.XPending(self.dpy):
            self.x.XNextEvent(self.dpy, event)

    def wait_gone(self, window, timeout):
        """The monotonic ns at which this client reads the window's UnmapNotify
        or DestroyNotify, whichever comes first; within `timeout` seconds."""
        deadline = time.monotonic() + timeout
        event = ctypes.create_string_buffer(192)  # an XEvent
        while True:
            while self.x.XPending(self.dpy):
                self.x.XNextEvent(self.dpy, event)
                kind = ctypes.c_int.from_buffer(event, 0).value
                # XUnmapEvent and XDestroyWindowEvent: type, serial, send_event,
                # display, event, window (at byte 40 on a 64-bit system)
                if kind in (17, 18) and ctypes.c_ulong.from_buffer(event, 40).value == window:
                    return time.monotonic_ns()
            left = deadline - time.monotonic()
            if left <= 0:
                raise RuntimeError("the main window did not go within %g s" % timeout)
            select.select([self.x.XConnectionNumber(self.dpy)], [], [], left)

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
    # /var/tmp is on a disk where /tmp may be a tmpfs, on which a flush costs nothing.
    parser.add_argument("--disk-dir", default="/var/tmp" if os.path.isdir("/var/tmp") else tempfile.gettempdir(),
                        help="where the exit's settings folders are made (a real disk, not tmpfs; "
                             "default /var/tmp)")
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
        print("report real X, the exit measured on %s%s" % (disk_of(args.disk_dir), note))
        print("report real X, the exit measured with %s" % build_of(build))
        if other:
            print("report real X, the exit's other build: %s" % build_of(other))
        floor = [p["floor"] for p in results["exit"]]
        for prefix in ["", "other "] if other else [""]:
            lead = "other build, " if prefix else ""
            felt = [p[prefix + "program gone" if not prefix else "other gone"] for p in results["exit"]]
            if any(felt):
                figure("report" if prefix else "target",
                       "%s(5) exit as felt, Return on OK in the save question to the main window gone "
                       "(its UnmapNotify or DestroyNotify read from the X server), largest record, vs "
                       "write+fsync+rename+fsync of the folder" % lead,
                       felt, floor, None if prefix else EXIT_FELT_LIMIT)
            figure("report" if prefix else "target",
                   "%s(5) exit, Return on OK in the save question to the end of the process, largest "
                   "record, vs write+fsync+rename+fsync of the folder" % lead,
                   [p[prefix + "program" if not prefix else "other"] for p in results["exit"]], floor,
                   None if prefix else EXIT_LIMIT)
        shapes = [s for p in results["exit"] for s in p["shape"]]
        if shapes:
            after = [g2 for p in results["exit"]
                     for g2 in (e - g for e, g in zip(p["program"], p["program gone"]))]
            print("report real X, (5) the end of a process that holds only the program's memory at OK "
                  "(%.1f MiB anonymous, %.1f MiB of %d files, %d mappings; bench/end_floor.cpp), from its "
                  "_Exit to its end: %.2f ms; the program, from its main window gone to its end (the "
                  "recovery record's removal, then the same end): %.2f ms"
                  % (median([s[0] for s in shapes]) / 1024, median([sum(s[2].values()) for s in shapes]) / 1024,
                     median([sum(1 for kib in s[2].values() if kib > 0) for s in shapes]),
                   median([s[1] for s in shapes]),
                     median([t for p in results["exit"] for t in p["end floor"]]), median(after)))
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
