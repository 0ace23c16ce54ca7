#!/usr/bin/env python3
"""Speed of headless runs (not a test: nothing is asserted).

  headless_speed.py [--build DIR] [--ticks 100000] [--frames 2000] [--runs 5]

- ticks/s: `nimbrel --headless --ticks T --trace /dev/null`, and the same without a trace;
- frames/s: `nimbrel --headless --ticks F --frames DIR` into a fresh folder under the
  system's temporary folder (removed afterwards).
Each figure is the median of --runs runs, by wall clock and by the process's own CPU time
(user + system), which the machine's other load affects less. Note the load (uptime).
"""
import argparse
import os
import resource
import shutil
import statistics
import subprocess
import tempfile
import time


def timed(cmd):
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    start = time.perf_counter()
    subprocess.run(cmd, check=True, stdout=subprocess.DEVNULL)
    wall = time.perf_counter() - start
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    cpu = (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)
    return wall, cpu


def measure(label, count, unit, make_cmd, runs):
    walls, cpus = [], []
    for _ in range(runs):
        cmd, cleanup = make_cmd()
        wall, cpu = timed(cmd)
        cleanup()
        walls.append(wall)
        cpus.append(cpu)
    wall, cpu = statistics.median(walls), statistics.median(cpus)
    print("%-34s %9.0f %s/s by wall clock (%.3f s), %9.0f %s/s by CPU time (%.3f s)"
          % (label, count / wall, unit, wall, count / cpu, unit, cpu))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", default="build")
    parser.add_argument("--ticks", type=int, default=100000)
    parser.add_argument("--frames", type=int, default=2000)
    parser.add_argument("--runs", type=int, default=5)
    args = parser.parse_args()
    program = os.path.join(args.build, "app", "nimbrel")
    base = [program, "--headless", "--seed", "8"]
    print("load:", open("/proc/loadavg").read().strip())

    measure("--ticks %d --trace /dev/null" % args.ticks, args.ticks, "ticks",
            lambda: (base + ["--ticks", str(args.ticks), "--trace", "/dev/null"], lambda: None), args.runs)
    measure("--ticks %d" % args.ticks, args.ticks, "ticks",
            lambda: (base + ["--ticks", str(args.ticks)], lambda: None), args.runs)

    def frames_cmd():
        folder = tempfile.mkdtemp(prefix="nimbrel-frames-")
        return base + ["--ticks", str(args.frames), "--frames", folder], lambda: shutil.rmtree(folder)
    measure("--ticks %d --frames DIR" % args.frames, args.frames, "frames", frames_cmd, args.runs)


if __name__ == "__main__":
    main()
