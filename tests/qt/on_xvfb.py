#!/usr/bin/env python3
"""Runs a test program on a private Xvfb with Qt's X11 platform: on_xvfb.py PROGRAM [ARGS...]."""
import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from xvfb import start_xvfb  # noqa: E402


def main():
    server, display = start_xvfb()
    try:
        env = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb")
        env.pop("WAYLAND_DISPLAY", None)
        return subprocess.call(sys.argv[1:], env=env)
    finally:
        server.kill()
        server.wait()


if __name__ == "__main__":
    sys.exit(main())
