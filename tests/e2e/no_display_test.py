#!/usr/bin/env python3
"""Without a display the program says so in one line and ends with status 1, whatever
its command line, instead of crashing inside Qt.

Usage: no_display_test.py <path to nimbrel>
"""
import subprocess
import sys

CASES = [
    ({}, []),
    ({"DISPLAY": ":249"}, []),                  # set, but no server behind it
    ({"QT_QPA_PLATFORM": "xcb"}, []),
    ({}, ["--seed", "5"]),                      # the desktop's option changes nothing here
    ({"DISPLAY": "localhost:57"}, []),          # a TCP display nobody answers: Qt's own failure
    ({"QT_QPA_PLATFORM": "bogus"}, []),         # no such platform plugin
    # Known by the key in its metadata (the file is libqwayland-generic.so), so the line is
    # about the missing compositor, not the plugin.
    ({"QT_QPA_PLATFORM": "wayland", "WAYLAND_DISPLAY": "wayland-249"}, [], "names no display that can be opened"),
]


def main():
    program = sys.argv[1]
    failures = 0
    for env, args, *says in CASES:
        env = dict(env, PATH="/usr/bin:/bin")
        result = subprocess.run([program] + args, env=env, capture_output=True, text=True, timeout=20)
        lines = result.stderr.strip().splitlines()
        ok = (result.returncode == 1 and len(lines) == 1 and "xvfb-run" in lines[0]
              and all(text in lines[0] for text in says))
        print("%s %s %s: status %d, stderr %r" % ("ok" if ok else "FAIL", env, args, result.returncode,
                                                   result.stderr))
        failures += not ok
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
