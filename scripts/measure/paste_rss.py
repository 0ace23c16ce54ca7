#!/usr/bin/env python3
"""Memory of the edit box under repeated pastes (a measurement; nothing is asserted).

  paste_rss.py [--binary build/app/nimbrel] [--pastes 40] [--kib 1024] [--append]

On a fresh virtual X server it starts the program, puts --kib KiB of text (one line of
digits) on the clipboard with xclip, clicks into the edit box and pastes --pastes times:
Ctrl+A then Ctrl+V, so that every paste replaces the whole text (the box holds at most
32,767 characters; with --append, Ctrl+V alone, which changes nothing once the box is
full). Prints VmRSS and VmHWM of the program before and after. Needs Xvfb, xdotool, xclip.
"""
import argparse
import os
import random
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "e2e"))
from xvfb import start_xvfb, stop  # noqa: E402
from process_usage import status_kb  # noqa: E402
from silent_paste import click_into_edit, xdotool  # noqa: E402


def memory(pid):
    return status_kb(pid, "VmRSS"), status_kb(pid, "VmHWM")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--binary", default="build/app/nimbrel")
    parser.add_argument("--pastes", type=int, default=40)
    parser.add_argument("--kib", type=int, default=1024)
    parser.add_argument("--append", action="store_true", help="Ctrl+V without Ctrl+A first")
    parser.add_argument("--settle", type=float, default=2.0,
                        help="seconds to wait after the last paste: a large clipboard arrives in pieces")
    args = parser.parse_args()
    for tool in ("Xvfb", "xdotool", "xclip"):
        if shutil.which(tool) is None:
            sys.exit("%s is missing: apt-get install -y %s" % (tool, {"Xvfb": "xvfb"}.get(tool, tool)))

    server, display = start_xvfb()
    env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "DISPLAY": display,
           "HOME": os.environ.get("HOME", "/tmp")}
    app = clip = None
    try:
        app = subprocess.Popen([args.binary], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        window = xdotool(env, "search", "--sync", "--onlyvisible", "--name", "^physics simulation$").split()[0]
        # A MiB of random digits, repeated: 256 MiB in a second, not minutes.
        digits = bytes(ord("0") + b % 10 for b in range(256))
        block = random.Random(1).randbytes(min(args.kib, 1024) * 1024).translate(digits)
        text = (block * (args.kib * 1024 // len(block) + 1))[:args.kib * 1024]
        # -quiet keeps xclip in the foreground, serving the clipboard until it is ended.
        clip = subprocess.Popen(["xclip", "-quiet", "-selection", "clipboard", "-i"], env=env,
                                stdin=subprocess.PIPE, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        clip.stdin.write(text)
        clip.stdin.close()
        time.sleep(0.5)

        click_into_edit(env, window)
        time.sleep(1.0)
        rss_before, hwm_before = memory(app.pid)
        keys = ["ctrl+v"] if args.append else ["ctrl+a", "ctrl+v"]
        for _ in range(args.pastes):
            xdotool(env, "key", "--clearmodifiers", *keys)
            time.sleep(0.3)
        time.sleep(args.settle)
        rss_after, hwm_after = memory(app.pid)
        print("%s: %d pastes of %d KiB (%s)" % (args.binary, args.pastes, args.kib,
                                                "appending" if args.append else "each replacing the text"))
        print("VmRSS before %7d KiB  after %7d KiB  (%+d KiB)" % (rss_before, rss_after, rss_after - rss_before))
        print("VmHWM before %7d KiB  after %7d KiB  (%+d KiB)" % (hwm_before, hwm_after, hwm_after - hwm_before))
        if app.poll() is not None:
            print("the program ended during the pastes with status %d" % app.returncode)
    finally:
        stop(server, clip, app)


if __name__ == "__main__":
    main()
