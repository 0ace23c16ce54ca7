#!/usr/bin/env python3
"""What a paste asks of a clipboard owner that never answers (a measurement; nothing is asserted).

  paste_requests.py [--build build] [--pastes 1]

On a fresh virtual X server, for the program and for the plain Qt program
(plain_simulation, a QDialog with a plain QLineEdit where the program has its edit box):
starts it, clicks into the edit box, lets silent_clipboard own the clipboard, presses
Ctrl+V --pastes times and prints every request the owner got, with the seconds since the
first Ctrl+V. Each request is a wait inside Qt until it gives up on the owner, during which
the program handles nothing. Needs Xvfb and xdotool.
"""
import argparse
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "e2e"))
from silent_paste import silent_paste  # noqa: E402


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", default="build")
    parser.add_argument("--pastes", type=int, default=1)
    args = parser.parse_args()
    silent = os.path.join(args.build, "measure", "silent_clipboard")
    for name, program in (("nimbrel", os.path.join(args.build, "app", "nimbrel")),
                          ("plain Qt", os.path.join(args.build, "measure", "plain_simulation"))):
        got, _ = silent_paste(program, silent, args.pastes)
        print("%s: %d requests for %d paste(s)" % (name, len(got), args.pastes))
        for seconds, target in got:
            print("  %6.2f s  %s" % (seconds, target))


if __name__ == "__main__":
    main()
