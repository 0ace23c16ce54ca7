#!/usr/bin/env python3
"""Figures of the desktop program on a virtual X server (not a test: nothing is asserted).

  figures.py [--build DIR] [--seconds 30] [--runs 10]

- tick interval: 200 ticks of a 100 ms window timer on the real Qt event loop (tick_interval);
- CPU and memory: the built program with the experiment running for --seconds, from
  /proc/<pid>/stat (utime + stime) and VmHWM in /proc/<pid>/status;
- start-up: time from exec to the window being mapped, against bare_dialog (the same window
  and controls on plain Qt), median of --runs starts each.
Needs Xvfb and xdotool; the build directory must have nimbrel, tick_interval, bare_dialog and
map_watch (the window counts as mapped when the X server says so, see MapWatch.cpp).
"""
import argparse
import os
import statistics
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "e2e"))
from xvfb import start_xvfb  # noqa: E402
from process_usage import cpu_seconds, status_kb  # noqa: E402


def find_window(title, env, timeout=15.0):
    """Polls every 5 ms for a mapped window of that title; returns its id."""
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        out = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^%s$" % title], env=env,
                             capture_output=True, text=True).stdout.split()
        if out:
            return out[0]
        time.sleep(0.005)
    raise RuntimeError("no window " + title)


def start_mapped(command, title, map_watch, env, run_env=None, stderr=subprocess.PIPE):
    """Starts command; returns (process, seconds from exec to its window of that title being
    mapped, window id). The X server's own MapNotify, seen by map_watch, ends the start-up:
    polling for the window would find it only to within a poll, and start processes beside
    the program being measured."""
    watch = subprocess.Popen([map_watch, title], env=env, stdout=subprocess.PIPE, text=True)
    if watch.stdout.readline().strip() != "ready":
        watch.kill()
        watch.wait()
        sys.exit("map_watch could not watch the display")
    started = time.monotonic()
    process = subprocess.Popen(command, env=run_env or env, stdout=subprocess.DEVNULL, stderr=stderr, text=True)
    try:
        mapped = watch.communicate(timeout=15)[0].split()
    except subprocess.TimeoutExpired:
        watch.kill()
        watch.wait()
        mapped = []
    if len(mapped) != 2:
        process.kill()
        status = process.wait()
        sys.exit("%s showed no window; status %s, stderr: %s" % (command[0], status,
                                                                process.stderr.read() if process.stderr else ""))
    return process, int(mapped[0]) / 1e9 - started, mapped[1]


def key(window, name, env):
    subprocess.run(["xdotool", "windowfocus", "--sync", window], env=env, check=True)
    subprocess.run(["xdotool", "key", "--clearmodifiers", name], env=env, check=True)


def end(process, window, env):
    key(window, "Escape", env)
    try:
        process.wait(timeout=3)
    except subprocess.TimeoutExpired:
        print("(%d did not end on Escape; killed)" % process.pid)
        process.kill()
        process.wait()


def startup(binary, title, map_watch, env, runs):
    times = []
    for _ in range(runs):
        process, seconds, window = start_mapped([binary], title, map_watch, env)
        times.append(seconds)
        end(process, window, env)
    return times


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", default=os.path.join(os.path.dirname(__file__), "..", "..", "build-qt"))
    parser.add_argument("--seconds", type=float, default=30.0)
    parser.add_argument("--runs", type=int, default=10)
    args = parser.parse_args()
    build = os.path.abspath(args.build)
    nimbrel = os.path.join(build, "app", "nimbrel")
    server, display = start_xvfb()
    env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "DISPLAY": display,
           "HOME": os.environ.get("HOME", "/tmp"), "XDG_RUNTIME_DIR": os.environ.get("XDG_RUNTIME_DIR", "/tmp")}
    try:
        print("== tick interval (200 ticks of 100 ms)")
        sys.stdout.flush()
        subprocess.run([os.path.join(build, "measure", "tick_interval"), "200"], env=env, check=True)

        print("== CPU and memory, experiment running for %.0f s" % args.seconds)
        process = subprocess.Popen([nimbrel], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        window = find_window("physics simulation", env)
        time.sleep(1.0)
        idle_start, idle_t = cpu_seconds(process.pid), time.monotonic()
        time.sleep(5.0)
        idle = (cpu_seconds(process.pid) - idle_start) / (time.monotonic() - idle_t)
        key(window, "Return", env)
        busy_start, busy_t = cpu_seconds(process.pid), time.monotonic()
        time.sleep(args.seconds)
        busy = (cpu_seconds(process.pid) - busy_start) / (time.monotonic() - busy_t)
        print("CPU idle (dialog open, 5 s): %.2f %%" % (100 * idle))
        print("CPU running: %.2f %% of one core" % (100 * busy))
        print("peak RSS (VmHWM): %d kB, RSS now: %d kB" % (status_kb(process.pid, "VmHWM"),
                                                           status_kb(process.pid, "VmRSS")))
        end(process, window, env)

        print("== start-up, exec to window mapped, median of %d" % args.runs)
        map_watch = os.path.join(build, "measure", "map_watch")
        ours = startup(nimbrel, "physics simulation", map_watch, env, args.runs)
        bare = startup(os.path.join(build, "measure", "bare_dialog"), "bare dialog", map_watch, env, args.runs)
        print("nimbrel: median %.1f ms (min %.1f, max %.1f)" % (1000 * statistics.median(ours), 1000 * min(ours),
                                                                1000 * max(ours)))
        print("bare Qt dialog: median %.1f ms (min %.1f, max %.1f)" % (1000 * statistics.median(bare),
                                                                       1000 * min(bare), 1000 * max(bare)))
        print("ratio: %.2f" % (statistics.median(ours) / statistics.median(bare)))
    finally:
        server.terminate()
        server.wait()


if __name__ == "__main__":
    main()
