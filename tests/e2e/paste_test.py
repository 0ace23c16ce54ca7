#!/usr/bin/env python3
"""A paste from a clipboard owner that never answers asks it no more often than a plain Qt
dialog's QLineEdit does (each request is a wait of Qt's, with the program frozen), and the
program handles keys again afterwards: Escape ends it with status 0.

Usage: paste_test.py <nimbrel> <plain_simulation> <silent_clipboard>
"""
import os
import shutil
import sys

from silent_paste import silent_paste


def main():
    nimbrel, plain, silent = sys.argv[1:4]
    for tool in ("Xvfb", "xdotool"):
        if shutil.which(tool) is None:
            print("skipped: %s is missing" % tool)
            return 77
    ours, status = silent_paste(nimbrel, silent)
    theirs, _ = silent_paste(plain, silent)
    print("requests, nimbrel: %s" % [target for _, target in ours])
    print("requests, plain Qt: %s" % [target for _, target in theirs])
    failures = []
    if not ours:
        failures.append("the paste never asked the clipboard's owner")
    if len(ours) > len(theirs):
        failures.append("nimbrel asked %d times, a plain QLineEdit %d" % (len(ours), len(theirs)))
    if status != 0:
        failures.append("after the paste Escape did not end the program with status 0 (status %s)" % status)
    for failure in failures:
        print("FAIL: " + failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
