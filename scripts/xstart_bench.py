#!/usr/bin/env python3
"""Start-up on a real X server: the time from exec to the first mapped
top-level window of the process, and its resident memory at that moment.

Each pass starts its own Xvfb (it picks a free display itself, -displayfd) with
no window manager, runs one warm-up round and then RUNS rounds in which the
four probes take turns, the order rotating every round:

  bare Qt            an empty 480 x 320 window (the floor of start-up)
  bare Qt + label    the same with one text label (fonts set up)
  no settings file   the program, copied into a fresh folder without PN014.sav
  largest record     the program, copied into a fresh folder with the largest record

Every run gets a fresh folder, HOME, XDG folders and runtime folder, a clean
environment and a session bus address that leads nowhere (so nothing is
activated behind the program's back). The harness holds an X connection that
listens to the root window's SubstructureNotify: the run ends when a window
whose _NET_WM_PID is the started process is mapped. t0 is taken just before
the process is spawned; the start costs of the spawn itself are the same for
every probe.

  xstart_bench.py --build-dir build/bench [--passes 3] [--runs 15] [--first-paint]
                  [--compare OTHER/pollen-note] [--lang ja_JP.UTF-8]

With --compare, another build of the program (an earlier commit, say) runs as
two more probes in the same rotation, and its ratios are reported beside.
With --first-paint, four more probes time the first paint instead of the map:
the bare probes without "stay" and the start-up probe (the program's own start
function), which end at their first paint and print its CLOCK_MONOTONIC time.

Prints the medians of every pass and over all passes, and for each ratio the
median of the per-pass ratios (each pass's medians divided), their range and
the ratio of the pooled medians, as one "target ..." or "report ..." line per
figure. Exits non-zero only when a run itself fails.
"""
import argparse
import ctypes
import ctypes.util
import os
import select
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

MAP_NOTIFY = 19
SUBSTRUCTURE_NOTIFY_MASK = 1 << 19


class XMapEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("event", ctypes.c_ulong), ("window", ctypes.c_ulong),
                ("override_redirect", ctypes.c_int)]


class XEvent(ctypes.Union):
    _fields_ = [("type", ctypes.c_int), ("xmap", XMapEvent), ("pad", ctypes.c_long * 24)]


ERROR_HANDLER = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)


class Display:
    """An Xlib connection that reports the windows mapped on the root."""

    def __init__(self, name):
        x = self.x = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
        x.XOpenDisplay.restype = ctypes.c_void_p
        x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x.XDefaultRootWindow.restype = ctypes.c_ulong
        x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        x.XInternAtom.restype = ctypes.c_ulong
        x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        x.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
        x.XPending.argtypes = [ctypes.c_void_p]
        x.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.POINTER(XEvent)]
        x.XConnectionNumber.argtypes = [ctypes.c_void_p]
        x.XFlush.argtypes = [ctypes.c_void_p]
        x.XCloseDisplay.argtypes = [ctypes.c_void_p]
        x.XFree.argtypes = [ctypes.c_void_p]
        x.XGetWindowProperty.argtypes = [
            ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_long, ctypes.c_long,
            ctypes.c_int, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
            ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_ulong),
            ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_void_p)]
        x.XSetErrorHandler.argtypes = [ERROR_HANDLER]
        # A window may be gone before its property is read: ignore that error.
        self._handler = ERROR_HANDLER(lambda d, e: 0)
        x.XSetErrorHandler(self._handler)
        self.dpy = x.XOpenDisplay(name.encode())
        if not self.dpy:
            raise RuntimeError("cannot open display " + name)
        self.root = x.XDefaultRootWindow(self.dpy)
        self.pid_atom = x.XInternAtom(self.dpy, b"_NET_WM_PID", 0)
        x.XSelectInput(self.dpy, self.root, SUBSTRUCTURE_NOTIFY_MASK)
        x.XFlush(self.dpy)
        self.fd = x.XConnectionNumber(self.dpy)
        self.event = XEvent()

    def mapped_windows(self):
        """The windows (and their override-redirect flag) mapped since the last call."""
        out = []
        while self.x.XPending(self.dpy):
            self.x.XNextEvent(self.dpy, ctypes.byref(self.event))
            if self.event.type == MAP_NOTIFY:
                out.append((self.event.xmap.window, bool(self.event.xmap.override_redirect)))
        return out

    def window_pid(self, window):
        kind, fmt, count, after = ctypes.c_ulong(), ctypes.c_int(), ctypes.c_ulong(), ctypes.c_ulong()
        data = ctypes.c_void_p()
        status = self.x.XGetWindowProperty(self.dpy, window, self.pid_atom, 0, 1, 0, 0,
                                           ctypes.byref(kind), ctypes.byref(fmt), ctypes.byref(count),
                                           ctypes.byref(after), ctypes.byref(data))
        if status != 0 or not data.value:
            return None
        pid = ctypes.cast(data, ctypes.POINTER(ctypes.c_ulong))[0] if fmt.value == 32 and count.value else None
        self.x.XFree(data)
        return pid

    def close(self):
        self.x.XCloseDisplay(self.dpy)


def start_xvfb(log_path):
    """A private Xvfb on a display it picks itself; returns (process, ':N')."""
    read_end, write_end = os.pipe()
    log = open(log_path, "w")
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1920x1080x24",
                               "-nolisten", "tcp", "-noreset"],
                              pass_fds=(write_end,), stdin=subprocess.DEVNULL, stdout=log,
                              stderr=subprocess.STDOUT, start_new_session=True)
    os.close(write_end)
    number = b""
    while b"\n" not in number:
        ready, _, _ = select.select([read_end], [], [], 20)
        chunk = os.read(read_end, 32) if ready else b""
        if not chunk:
            break
        number += chunk
    os.close(read_end)
    if not number.strip():
        stop(server)
        raise RuntimeError("Xvfb reported no display number (see %s)" % log_path)
    return server, ":" + number.decode().strip()


def stop(process):
    """SIGTERM, then SIGKILL after two seconds; reaps the process."""
    if process.poll() is not None:
        return
    process.send_signal(signal.SIGTERM)
    try:
        process.wait(timeout=2)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()


def resident_kib(pid):
    try:
        with open("/proc/%d/status" % pid) as status:
            for line in status:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1])
    except OSError:
        pass
    return None


# The locale every run gets (--lang).
RUN_LANG = "C.UTF-8"


def fresh_env(run_dir, display):
    home = os.path.join(run_dir, "home")
    env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "LANG": RUN_LANG, "HOME": home,
           "USER": os.environ.get("USER", "user"), "DISPLAY": display,
           "XDG_CONFIG_HOME": os.path.join(home, ".config"),
           "XDG_DATA_HOME": os.path.join(home, ".local", "share"),
           "XDG_CACHE_HOME": os.path.join(home, ".cache"),
           "XDG_STATE_HOME": os.path.join(home, ".local", "state"),
           "XDG_RUNTIME_DIR": os.path.join(run_dir, "runtime"),
           "DBUS_SESSION_BUS_ADDRESS": "unix:path=" + os.path.join(run_dir, "no-bus")}
    for key in ("XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"):
        os.makedirs(env[key])
    os.makedirs(env["XDG_RUNTIME_DIR"], mode=0o700)
    return env


def stamped_run(env, probe, run_dir):
    """Runs a probe that ends by itself at its first paint and reports it:
    "shown_ns=<CLOCK_MONOTONIC ns> rss_kb=<VmRSS> ..." on standard output."""
    command = list(probe["command"])
    if probe.get("folder"):
        # The start-up probe takes the program folder as its argument.
        folder = os.path.join(run_dir, "program")
        os.makedirs(folder)
        if probe.get("record"):
            shutil.copy2(probe["record"], os.path.join(folder, "PN014.sav"))
        command.append(folder + "/")
    t0 = time.monotonic_ns()
    done = subprocess.run(command, env=env, cwd=env["HOME"], stdin=subprocess.DEVNULL,
                          capture_output=True, text=True, timeout=30, start_new_session=True)
    fields = dict(f.split("=", 1) for f in done.stdout.split() if "=" in f)
    if done.returncode != 0 or "shown_ns" not in fields:
        raise RuntimeError("%s did not report its first paint (status %s)" % (probe["name"], done.returncode))
    rss = int(fields.get("rss_kb", 0)) / 1024.0
    return {"ms": (int(fields["shown_ns"]) - t0) / 1e6, "rss_map": rss, "rss_settled": rss}


def one_run(display, x, probe, run_dir, settle):
    """Starts the probe, waits for its first mapped window (or, for a probe
    that reports it, its first paint), ends it."""
    env = fresh_env(run_dir, display)
    if probe.get("stamped"):
        return stamped_run(env, probe, run_dir)
    command = probe["command"]
    if probe.get("program"):
        # The program keeps its settings file beside itself: a fresh copy per run.
        folder = os.path.join(run_dir, "program")
        os.makedirs(folder)
        shutil.copy2(probe["program"], folder)
        if probe.get("record"):
            shutil.copy2(probe["record"], os.path.join(folder, "PN014.sav"))
        command = [os.path.join(folder, os.path.basename(probe["program"]))]
    x.mapped_windows()  # forget what came before
    log = open(os.path.join(run_dir, "log"), "w")
    t0 = time.monotonic_ns()
    process = subprocess.Popen(command, env=env, cwd=env["HOME"], stdin=subprocess.DEVNULL,
                               stdout=log, stderr=subprocess.STDOUT, start_new_session=True)
    log.close()
    try:
        deadline = time.monotonic() + 30
        while True:
            ready, _, _ = select.select([x.fd], [], [], 0.05)
            hit = None
            for window, override in x.mapped_windows():
                if not override and x.window_pid(window) == process.pid:
                    hit = window
                    break
            if hit is not None:
                t1 = time.monotonic_ns()
                rss_at_map = resident_kib(process.pid)
                break
            if process.poll() is not None:
                raise RuntimeError("%s ended (status %s) before it showed a window"
                                   % (probe["name"], process.returncode))
            if time.monotonic() > deadline:
                raise RuntimeError("%s showed no window within 30 s" % probe["name"])
        time.sleep(settle)
        rss_settled = resident_kib(process.pid)
    finally:
        stop(process)
    return {"ms": (t1 - t0) / 1e6, "rss_map": (rss_at_map or 0) / 1024.0,
            "rss_settled": (rss_settled or 0) / 1024.0}


def run_pass(number, probes, runs, settle, scratch):
    pass_dir = os.path.join(scratch, "pass%d" % number)
    os.makedirs(pass_dir)
    server, display = start_xvfb(os.path.join(pass_dir, "xvfb.log"))
    results = {p["name"]: [] for p in probes}
    try:
        x = Display(display)
        try:
            count = 0
            for round_number in range(-1, runs):  # round -1: warm-up, not kept
                start = max(round_number, 0) % len(probes)
                for probe in probes[start:] + probes[:start]:
                    count += 1
                    run_dir = os.path.join(pass_dir, "run%d" % count)
                    os.makedirs(run_dir)
                    sample = one_run(display, x, probe, run_dir, settle)
                    if round_number >= 0:
                        results[probe["name"]].append(sample)
                    shutil.rmtree(run_dir, ignore_errors=True)
        finally:
            x.close()
    finally:
        stop(server)
    return results


def median(values):
    return statistics.median(values) if values else float("nan")


def main():
    global RUN_LANG
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build-dir", required=True, help="the bench preset's build folder")
    parser.add_argument("--passes", type=int, default=3)
    parser.add_argument("--runs", type=int, default=15, help="interleaved runs of each probe per pass")
    parser.add_argument("--first-paint", action="store_true",
                        help="also time the first paint, reported by the probes themselves")
    parser.add_argument("--compare", metavar="PROGRAM",
                        help="another build of pollen-note to measure in the same runs")
    parser.add_argument("--settle", type=float, default=0.3,
                        help="seconds after the map before memory is read once more")
    parser.add_argument("--lang", default="C.UTF-8",
                        help="the LANG of every run (a Japanese session: ja_JP.UTF-8)")
    args = parser.parse_args()
    RUN_LANG = args.lang

    build = os.path.abspath(args.build_dir)
    bare = os.path.join(build, "bench", "pollen_bare_probe")
    program = os.path.join(build, "pollen-note")
    scratch = tempfile.mkdtemp(prefix="pollen-xstart-")
    try:
        record = os.path.join(scratch, "largest.sav")
        subprocess.run([os.path.join(build, "bench", "pollen_write_largest"), record], check=True)
        probes = [
            {"name": "bare Qt", "command": [bare, "stay"]},
            {"name": "bare Qt + label", "command": [bare, "label", "stay"]},
            {"name": "no settings file", "command": None, "program": program},
            {"name": "largest record", "command": None, "program": program, "record": record},
        ]
        if args.first_paint:
            # The same four, ending at their first paint: the bare probes
            # without "stay", the program through its start-up probe (the
            # function main() calls).
            start_probe = os.path.join(build, "bench", "pollen_start_probe")
            probes += [
                {"name": "paint: bare Qt", "command": [bare], "stamped": True},
                {"name": "paint: + label", "command": [bare, "label"], "stamped": True},
                {"name": "paint: no file", "command": [start_probe], "stamped": True, "folder": True},
                {"name": "paint: largest", "command": [start_probe], "stamped": True, "folder": True,
                 "record": record},
            ]
        if args.compare:
            other = os.path.abspath(args.compare)
            probes += [
                {"name": "other: no file", "command": None, "program": other},
                {"name": "other: largest", "command": None, "program": other, "record": record},
            ]
        passes = []
        for number in range(args.passes):
            passes.append(run_pass(number, probes, args.runs, args.settle, scratch))
    finally:
        shutil.rmtree(scratch, ignore_errors=True)

    names = [p["name"] for p in probes]

    def times(results, name):
        return [s["ms"] for s in results[name]]

    print("real X (Xvfb, no window manager): %d passes x %d interleaved runs of each probe"
          % (args.passes, args.runs))
    print("%-18s %s   %9s %15s %9s %9s" % ("probe", " ".join("pass%d ms" % (i + 1) for i in range(args.passes)),
                                         "median ms", "min-max ms", "RSS@map", "RSS+%.1fs" % args.settle))
    every = {n: [s for r in passes for s in r[n]] for n in names}
    for n in names:
        all_ms = [s["ms"] for s in every[n]]
        print("%-18s %s   %9.1f %7.1f-%-7.1f %8.1fM %8.1fM"
              % (n, " ".join("%8.1f" % median(times(r, n)) for r in passes), median(all_ms),
                 min(all_ms), max(all_ms), median([s["rss_map"] for s in every[n]]),
                 median([s["rss_settled"] for s in every[n]])))

    def ratio(a, b):
        # Each pass gives a ratio of its own medians; passes can differ in the
        # machine's speed, so the figure is the median of the per-pass ratios
        # (the pooled medians are printed beside it).
        per_pass = [median(times(r, a)) / median(times(r, b)) for r in passes]
        pooled = median([s["ms"] for s in every[a]]) / median([s["ms"] for s in every[b]])
        return median(per_pass), min(per_pass), max(per_pass), pooled

    def line(kind, text, a, b, limit=None):
        value, low, high, pooled = ratio(a, b)
        verdict = ""
        if limit is not None:
            verdict = " (limit %g) %s" % (limit, "PASS" if value <= limit else "MISS")
        print("%s real X, %s: ratio %.2f, passes %.2f-%.2f, pooled %.2f%s [%.1f ms vs %.1f ms]"
              % (kind, text, value, low, high, pooled, verdict,
                 median([s["ms"] for s in every[a]]), median([s["ms"] for s in every[b]])))

    print()
    line("target", "(1) start-up, no settings file vs bare window with one label",
         "no settings file", "bare Qt + label", 1.05)
    line("target", "(2) start-up, largest record vs the program's own start without a file",
         "largest record", "no settings file", 1.20)
    line("report", "no settings file vs bare Qt", "no settings file", "bare Qt")
    line("report", "largest record vs bare Qt", "largest record", "bare Qt")
    line("report", "largest record vs bare Qt + label", "largest record", "bare Qt + label")
    if args.first_paint:
        line("report", "first paint, no settings file vs bare Qt", "paint: no file", "paint: bare Qt")
        line("report", "first paint, no settings file vs bare Qt + label", "paint: no file", "paint: + label")
        line("report", "first paint, largest record vs no settings file", "paint: largest", "paint: no file")
    if args.compare:
        line("report", "other build, no settings file vs bare Qt + label", "other: no file", "bare Qt + label")
        line("report", "other build, largest record vs its own no settings file", "other: largest", "other: no file")
        line("report", "other build, no settings file vs bare Qt", "other: no file", "bare Qt")

    def memory(text, name, allowed, key="rss_map", kind="target"):
        # Per pass, the program's median VmRSS above the labelled window's.
        per_pass = [median([s[key] for s in r[name]]) - median([s[key] for s in r["bare Qt + label"]])
                    for r in passes]
        floor = median([s[key] for s in every["bare Qt + label"]])
        value = median(per_pass)
        verdict = ""
        if allowed is not None:
            verdict = " (limit +%g MiB) %s" % (allowed, "PASS" if value <= allowed else "MISS")
        print("%s real X, %s: +%.1f MiB, passes +%.1f-+%.1f%s [%.1f MiB vs %.1f MiB]"
              % (kind, text, value, min(per_pass), max(per_pass), verdict,
                 median([s[key] for s in every[name]]), floor))

    memory("(3) VmRSS at the map, no settings file vs bare window with one label", "no settings file", 3)
    memory("(3) VmRSS at the map, largest record vs bare window with one label", "largest record", 8)
    memory("VmRSS %.1f s after the map, largest record vs bare window with one label" % args.settle,
           "largest record", None, "rss_settled", "report")
    rss_bare = median([s["rss_map"] for s in every["bare Qt"]])
    print("report real X, VmRSS at the map of the bare Qt window: %.1f MiB" % rss_bare)
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main())
    except RuntimeError as error:
        print("xstart_bench: %s" % error, file=sys.stderr)
        sys.exit(1)
