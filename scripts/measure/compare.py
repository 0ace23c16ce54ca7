#!/usr/bin/env python3
"""Nimbrel against the program a Qt developer would write for the same job (not a test).

  compare.py [--build DIR] [--pairs 5] [--seconds 30] [--enter-every 4] [--probe-seconds 15] [--launches 15]

Runs, on one private Xvfb, pairs of runs A B, B A, A B ...: A is the built program (app/nimbrel),
B is measure/plain_simulation. Each run: exec to window mapped (the X server's MapNotify, seen
by measure/map_watch); Enter, then Enter again every
--enter-every seconds for --seconds (the experiment restarts, so bodies stay on screen); then
peak RSS and Escape. Then --launches more pairs only start and end, for the start-up ratio.
Both programs run with measure/libpaint_trace.so preloaded, which notes
on the monotonic clock each read of std::chrono::steady_clock by the program, each
QWidget::update call and each image handed to the X server: a tick is a burst of clock
reads (the program wakes for its timer), then its update() calls, then its frame. A program
that wakes early and sleeps to the due instant starts its tick when it wakes from that sleep.
Intervals between ticks that touch an Enter are left out (Enter restarts the timer), and so is
a burst that falls between two ticks one period apart: a wake for something else.

Each run's timer procedure (the program's GustTimerProc, the plain program's Stage::Tick) is
timed from entry to return by measure/procedure_times, with uprobes set from outside the
program, for --probe-seconds after the --seconds that the other figures come from (a probed
call costs the program tens of microseconds of CPU); without the rights to set them (root,
or CAP_PERFMON) those two rows stay empty.

Prints, per figure, the absolute value of each run, the Nimbrel/plain ratio of each pair and
the median ratio; the load average at start and end, and the CPU that waking every 100 ms
costs a thread that does nothing else (measure/idle_wake, 5 s before and after the pairs).
Needs Xvfb and xdotool.
"""
import argparse
import bisect
import os
import re
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from figures import end, find_window, key, start_mapped, start_xvfb  # noqa: E402
from process_usage import status_kb  # noqa: E402

TITLE = "physics simulation"
BURST_GAP = 0.020  # s: calls closer than this belong to one tick (or one frame)
# s: a pause this long among a tick's clock reads, before its first update(), is the program
# sleeping to the due instant after waking early; the tick starts when it wakes from it.
SETTLE_GAP = 0.0005
# Intervals touching [Enter - 10 ms, Enter + 150 ms] are left out: setting the timer again
# restarts its period, and the key itself may repaint a button.
ENTER_BEFORE, ENTER_AFTER = 0.010, 0.150
HANDLER = re.compile(r"procedure: (\d+) calls, median ([\d.]+) us, p99 ([\d.]+) us")
# The function that does a tick's work, by the start of its name as nm -C prints it: the
# plain program's, and that of any build of the program.
PLAIN_TICK, TIMER_PROCEDURE = "(anonymous namespace)::Stage::Tick(", "GustTimerProc("


def procedure_offset(binary, name):
    """The file offset of the function whose demangled name starts with `name`, for a uprobe."""
    symbols = subprocess.run(["nm", "--defined-only", "-C", binary], capture_output=True, text=True,
                             check=True).stdout
    address = next(int(line.split(" ", 2)[0], 16) for line in symbols.splitlines()
                   if line.split(" ", 2)[-1].startswith(name) and line.split(" ", 2)[1] in "tT")
    segments = subprocess.run(["readelf", "-lW", binary], capture_output=True, text=True, check=True).stdout
    for line in segments.splitlines():
        fields = line.split()
        if fields and fields[0] == "LOAD":
            offset, vaddr, size = int(fields[1], 16), int(fields[2], 16), int(fields[5], 16)
            if vaddr <= address < vaddr + size:
                return address - vaddr + offset
    raise RuntimeError("%s: no loaded segment holds %s" % (binary, name))


def time_procedure(procedure_times, binary, pid):
    """Starts timing the binary's timer procedure in process pid; None where probes cannot be set."""
    name = PLAIN_TICK if os.path.basename(binary) == "plain_simulation" else TIMER_PROCEDURE
    offset = procedure_offset(binary, name)
    timer = subprocess.Popen([procedure_times, str(pid), binary, str(offset)], stdout=subprocess.PIPE, text=True)
    if timer.stdout.readline().strip() != "ready":
        timer.wait()
        return None
    return timer


def thread_cpu(pid):
    """Nanoseconds on a CPU of each thread of pid (schedstat: finer than the 10 ms of stat)."""
    times = {}
    for tid in os.listdir("/proc/%d/task" % pid):
        try:
            with open("/proc/%d/task/%s/schedstat" % (pid, tid)) as f:
                times[tid] = int(f.read().split()[0])
        except OSError:
            pass  # the thread has just ended
    return times


def cpu_between(before, after):
    """Seconds of CPU between two thread_cpu readings; threads that ended in between are lost."""
    return sum(ns - before.get(tid, 0) for tid, ns in after.items()) / 1e9


def percentile(values, p):
    values = sorted(values)
    rank = p * (len(values) - 1)
    low = int(rank)
    high = min(low + 1, len(values) - 1)
    return values[low] + (values[high] - values[low]) * (rank - low)


def bursts(times):
    groups = []
    for t in times:
        if groups and t - groups[-1][-1] <= BURST_GAP:
            groups[-1].append(t)
        else:
            groups.append([t])
    return groups


def tick_start(burst, updates):
    """When a tick's work begins: its first clock read, or the first after the last settling
    pause before its first update()."""
    i = bisect.bisect_left(updates, burst[0])
    first_update = updates[i] if i < len(updates) else None
    reads = [t for t in burst if first_update is None or t <= first_update] or burst
    start = reads[0]
    for a, b in zip(reads, reads[1:]):
        if b - a > SETTLE_GAP:
            start = b
    return start


def drop_strays(ticks, period=0.100):
    """Tick starts less those of wakes that are not ticks (Qt's own timer, an event from the
    display) but read the clock too: such a start falls between two that lie one period
    apart, where a real tick's neighbours lie two periods apart."""
    kept = list(ticks)
    i = 1
    while i + 1 < len(kept):
        if abs(kept[i + 1] - kept[i - 1] - period) < period / 2:
            del kept[i]
        else:
            i += 1
    return kept


def read_trace(path):
    """Times (s, monotonic) of each kind of line: c clock read, u update(), p image to X."""
    times = {"c": [], "u": [], "p": []}
    with open(path) as f:
        for line in f:
            kind, ns = line.split()
            times[kind].append(int(ns) / 1e9)
    return times


def tick_figures(trace, start, stop, enters):
    """Tick and frame figures from the trace, over [start, stop] of the monotonic clock."""
    within = {kind: [t for t in times if start <= t <= stop] for kind, times in trace.items()}
    # What ends a tick's work: its update() calls, or, for a program that puts its pixels
    # into the window itself, the first image it hands over.
    shown = sorted(within["u"] + within["p"])
    ticks = drop_strays([tick_start(b, shown) for b in bursts(within["c"])])
    kept = []
    for a, b in zip(ticks, ticks[1:]):
        if not any(a <= e + ENTER_AFTER and b >= e - ENTER_BEFORE for e in enters):
            kept.append(1000.0 * (b - a))
    frame_bursts = bursts(within["p"])
    frames = [b[0] for b in frame_bursts]
    # Per tick: from its start to the last image of the frame it made (all it does for a
    # tick, whichever way its pixels go: a program that asks Qt with update() paints in a
    # later turn of the loop, one that puts its pixels itself does so within the tick), and
    # from its last update() to that frame's first image (Qt's turn), no latency for a
    # program with no update().
    work, latency = [], []
    updates = within["u"]
    i = 0
    for n, begin in enumerate(ticks):
        limit = min(ticks[n + 1] if n + 1 < len(ticks) else stop, begin + BURST_GAP)
        while i < len(updates) and updates[i] < begin:
            i += 1
        last = None
        while i < len(updates) and updates[i] < limit:
            last = updates[i]
            i += 1
        j = bisect.bisect_left(frames, begin if last is None else last)
        if j == len(frames):
            continue
        if last is None:
            # No update(): the pixels went to the window at once, within the tick, if at all.
            if frames[j] < limit:
                work.append(1e6 * (frame_bursts[j][-1] - begin))
                latency.append(0.0)
        elif frames[j] - last < 0.090:
            work.append(1e6 * (frame_bursts[j][-1] - begin))
            latency.append(1000.0 * (frames[j] - last))
    distance = [abs(ms - 100.0) for ms in kept]
    return {
        "ticks": len(ticks),
        "frames": len(frames),
        "images": len(within["p"]),
        "kept": len(kept),
        "dist_median": statistics.median(distance) if distance else None,
        "dist_p99": percentile(distance, 0.99) if distance else None,
        "drift": sum(ms - 100.0 for ms in kept) if kept else None,
        "span_us": statistics.median(work) if work else None,
        "latency": statistics.median(latency) if latency else None,
    }


def run(command, env, trace_lib, map_watch, procedure_times, seconds, probe_seconds, every, server_pid, keep):
    binary = command[0]
    fd, trace = tempfile.mkstemp(prefix="%s-" % os.path.basename(binary), suffix=".trace", dir=keep)
    os.close(fd)
    run_env = dict(env, LD_PRELOAD=trace_lib, NIMBREL_PAINT_TRACE=trace)
    timer = None
    try:
        process, startup, window = start_mapped(command, TITLE, map_watch, env, run_env)
        time.sleep(1.0)
        enters = []
        key_env = dict(env)  # xdotool without the preload

        def animate(until):
            while True:
                next_enter = enters[-1] + every
                if next_enter >= until:
                    break
                time.sleep(max(0.0, next_enter - time.monotonic()))
                enters.append(time.monotonic())
                key(window, "Return", key_env)
            time.sleep(max(0.0, until - time.monotonic()))

        enters.append(time.monotonic())
        key(window, "Return", key_env)
        begin = time.monotonic()
        cpu0, x0 = thread_cpu(process.pid), thread_cpu(server_pid)
        animate(begin + seconds)
        finish = time.monotonic()
        cpu1, x1 = thread_cpu(process.pid), thread_cpu(server_pid)
        hwm = status_kb(process.pid, "VmHWM")
        # The probes only after that: each entry and return traps into the kernel, which cost
        # some 20-50 us of the program's CPU a call here, so the CPU and tick figures above
        # are taken without them.
        if probe_seconds > 0:
            timer = time_procedure(procedure_times, binary, process.pid)
            animate(time.monotonic() + probe_seconds)
        end(process, window, key_env)
        # It ends by itself when the process it watches has ended.
        timed = timer.communicate(timeout=30)[0] if timer else ""
        trace_times = read_trace(trace)
    finally:
        if timer and timer.poll() is None:
            timer.kill()
            timer.wait()
        if not keep:
            os.unlink(trace)
    figures = tick_figures(trace_times, begin, finish, enters)
    elapsed = finish - begin
    cpu, x_cpu = cpu_between(cpu0, cpu1), cpu_between(x0, x1)
    figures.update({
        "startup_ms": 1000.0 * startup,
        "hwm_kb": hwm,
        "cpu_pct": 100.0 * cpu / elapsed,
        "x_cpu_pct": 100.0 * x_cpu / elapsed,
        "cpu_per_tick_ms": 1000.0 * cpu / figures["ticks"] if figures["ticks"] else None,
        "expected_ticks": elapsed / 0.1,
    })
    match = HANDLER.search(timed)
    figures["handler_us"] = float(match.group(2)) if match else None
    figures["handler_p99_us"] = float(match.group(3)) if match else None
    return figures


ROWS = [
    ("startup_ms", "exec to window mapped", "ms", "%.1f"),
    ("hwm_kb", "peak RSS (VmHWM)", "kB", "%.0f"),
    ("cpu_pct", "process CPU, animating", "% of a core", "%.2f"),
    ("x_cpu_pct", "X server CPU, animating", "% of a core", "%.2f"),
    ("cpu_per_tick_ms", "process CPU per tick", "ms", "%.3f"),
    ("dist_median", "tick distance from 100 ms, median", "ms", "%.3f"),
    ("dist_p99", "tick distance from 100 ms, p99", "ms", "%.3f"),
    ("drift", "drift, sum of (interval - 100 ms); ratio of sizes", "ms", "%.2f"),
    ("span_us", "tick work, its start to its frame's last image", "us", "%.1f"),
    ("latency", "last update() to first image", "ms", "%.3f"),
    ("images", "images handed to X", "count", "%.0f"),
    ("handler_us", "timer procedure, entry to return, median", "us", "%.1f"),
    ("handler_p99_us", "timer procedure, entry to return, p99", "us", "%.1f"),
]


def launches(nimbrel, plain, seed, env, trace_lib, map_watch, count):
    """Exec to window mapped of `count` more pairs that only start and end. One launch varies
    by a tenth or more from the next, so the animated pairs alone leave a ratio of start-up
    times uncertain by more than the 5 % it is judged to."""
    run_env = dict(env, LD_PRELOAD=trace_lib)  # as in the animated runs, without a trace file
    times = {"a": [], "b": []}
    for i in range(count):
        for which in (("a", "b") if i % 2 == 0 else ("b", "a")):
            command = [nimbrel if which == "a" else plain] + seed
            process, startup, window = start_mapped(command, TITLE, map_watch, env, run_env, stderr=subprocess.DEVNULL)
            times[which].append(1000.0 * startup)
            end(process, window, env)
    return list(zip(times["a"], times["b"]))


def report_launches(pairs, animated, other_name):
    both = [(a["startup_ms"], b["startup_ms"]) for a, b in animated] + pairs
    ratios = [a / b for a, b in both]
    print("exec to window mapped, all %d pairs of launches (the animated ones and %d more) (ms)"
          % (len(both), len(pairs)))
    print("  nimbrel: median %.1f   %s: median %.1f   ratio: median %.3f (quartiles %.3f, %.3f)" % (
        statistics.median(a for a, _ in both), other_name, statistics.median(b for _, b in both),
        statistics.median(ratios), percentile(ratios, 0.25), percentile(ratios, 0.75)))


def fmt(pattern, value):
    return "n/a" if value is None else pattern % value


def ratio(a, b):
    """a / b; for a signed figure (drift), of their sizes."""
    if a is None or b is None or b == 0:
        return None
    return abs(a) / abs(b)


def report(pairs, other_name):
    for key_, label, unit, pattern in ROWS:
        ours = [a[key_] for a, _ in pairs]
        plain = [b[key_] for _, b in pairs]
        ratios = [ratio(a, b) for a, b in zip(ours, plain)]
        known = [r for r in ratios if r is not None]
        print("%s (%s)" % (label, unit))
        print("  nimbrel: %s" % "  ".join(fmt(pattern, v) for v in ours))
        print("  %-8s %s" % (other_name + ":", "  ".join(fmt(pattern, v) for v in plain)))
        print("  ratio:   %s   median %s" % ("  ".join(fmt("%.2f", r) for r in ratios),
                                             fmt("%.2f", statistics.median(known) if known else None)))
    print("ticks seen / expected, intervals kept:")
    for i, (a, b) in enumerate(pairs):
        print("  pair %d: nimbrel %d/%.0f, %d   %s %d/%.0f, %d" % (
            i + 1, a["ticks"], a["expected_ticks"], a["kept"], other_name, b["ticks"], b["expected_ticks"], b["kept"]))


def idle_wake_line(idle_wake, wakes=50):
    out = subprocess.run([idle_wake, str(wakes)], capture_output=True, text=True, check=True).stdout
    return out.strip().replace("idle wake: ", "")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", default=os.path.join(os.path.dirname(__file__), "..", "..", "build"))
    parser.add_argument("--pairs", type=int, default=5)
    parser.add_argument("--seconds", type=float, default=30.0)
    parser.add_argument("--enter-every", type=float, default=4.0)
    parser.add_argument("--probe-seconds", type=float, default=15.0,
                        help="after those, animating this long more with the timer procedure probed (0: not timed)")
    parser.add_argument("--launches", type=int, default=15,
                        help="pairs of launches that only start and end, for the start-up ratio")
    parser.add_argument("--keep-traces", metavar="DIR", help="keep each run's trace (u/p lines, ns) in DIR")
    parser.add_argument("--other", metavar="NIMBREL",
                        help="pair with this build of the program instead of plain Qt (a change's A/B); both then "
                             "run with --seed 8, so that both animate the same bodies")
    args = parser.parse_args()
    build = os.path.abspath(args.build)
    nimbrel = os.path.join(build, "app", "nimbrel")
    plain = os.path.abspath(args.other) if args.other else os.path.join(build, "measure", "plain_simulation")
    other_name = "other" if args.other else "plain"
    seed = ["--seed", "8"] if args.other else []
    trace_lib = os.path.join(build, "measure", "libpaint_trace.so")
    map_watch = os.path.join(build, "measure", "map_watch")
    idle_wake = os.path.join(build, "measure", "idle_wake")
    procedure_times = os.path.join(build, "measure", "procedure_times")
    for path in (nimbrel, plain, trace_lib, map_watch, idle_wake, procedure_times):
        if not os.path.exists(path):
            sys.exit("missing %s: build the targets nimbrel, plain_simulation, paint_trace, map_watch, idle_wake "
                     "and procedure_times" % path)
    print("load average at start: %.2f %.2f %.2f" % os.getloadavg())
    # What a wake costs here before either program adds anything to it: the floor under the
    # CPU per tick, which on a shared machine moves with the hour.
    floor_start = idle_wake_line(idle_wake)
    server, display = start_xvfb()
    env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "DISPLAY": display,
           "HOME": os.environ.get("HOME", "/tmp"), "XDG_RUNTIME_DIR": os.environ.get("XDG_RUNTIME_DIR", "/tmp")}
    pairs = []
    try:
        # The first client of a fresh server pays for its keymap and the caches: not counted.
        for binary in (nimbrel, plain):
            process = subprocess.Popen([binary], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            end(process, find_window(TITLE, env), env)
        for i in range(args.pairs):
            # Which goes first alternates (A B, B A, ...): a run that follows another may find
            # caches warm or the machine busier, and that should not favour one program.
            runs = {}
            for which in (("a", "b") if i % 2 == 0 else ("b", "a")):
                command = [nimbrel if which == "a" else plain] + seed
                runs[which] = run(command, env, trace_lib, map_watch, procedure_times, args.seconds,
                                  args.probe_seconds, args.enter_every, server.pid, args.keep_traces)
            pairs.append((runs["a"], runs["b"]))
            print("pair %d of %d done" % (i + 1, args.pairs))
            sys.stdout.flush()
        started = launches(nimbrel, plain, seed, env, trace_lib, map_watch, args.launches)
    finally:
        server.terminate()
        server.wait()
    print("== %d pairs (nimbrel, %s), %.0f s animating each, Enter every %.0f s"
          % (args.pairs, plain if args.other else "plain Qt", args.seconds, args.enter_every))
    report(pairs, other_name)
    report_launches(started, pairs, other_name)
    print("a thread that only sleeps 100 ms (idle_wake), before the pairs: %s" % floor_start)
    print("                                              after the pairs:  %s" % idle_wake_line(idle_wake))
    print("load average at end: %.2f %.2f %.2f" % os.getloadavg())


if __name__ == "__main__":
    main()
