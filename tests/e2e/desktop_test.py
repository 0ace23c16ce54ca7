#!/usr/bin/env python3
"""The built program on a virtual X server, used like a person at the keyboard would.

Starts Xvfb and the program (with a seed, the desktop's one option; Qt never sees the command
line, and options of Qt's own are refused by it), waits for its window, presses Enter, checks from a screenshot that
coloured discs and blue arrows appear in the drawing area, presses Escape and checks that the
process ends by itself within a second (--exit-within: the sanitizer build scans its heap for
leaks on the way out), having printed nothing on stderr, written no file into its home and left no process running (with
no session bus, libdbus could launch one: dbus-launch and a dbus-daemon).

Usage: desktop_test.py <path to nimbrel> [--exit-within SECONDS]. Exit code 77 when the X tools
are missing.
"""
import os
import re
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import xwd  # noqa: E402
from desktop_session import SKIP, DesktopSession, fail, missing_tool, program_env, run  # noqa: E402, F401

ARROW_BLUE = (0, 0, 255)
# The drawing area in dialog units, inside a dialog of 574 x 359 (x, y, right, bottom).
STAGE_DU = (6, 46, 556, 343)
DIALOG_DU = (574, 359)


def window_geometry(window, env):
    values = {}
    for line in run(["xdotool", "getwindowgeometry", "--shell", window], env).splitlines():
        key, _, value = line.partition("=")
        values[key] = int(value) if value.isdigit() else value
    return values["X"], values["Y"], values["WIDTH"], values["HEIGHT"]


def stage_box(geometry):
    """The drawing area on the screen, a few pixels inside its edge."""
    x, y, width, height = geometry
    margin = 24
    sx = width / DIALOG_DU[0]
    sy = height / DIALOG_DU[1]
    return (int(x + STAGE_DU[0] * sx) + 4, int(y + STAGE_DU[1] * sy) + 4,
            int(x + STAGE_DU[2] * sx) - margin, int(y + STAGE_DU[3] * sy) - margin)


def analyse(path, box):
    return analyse_image(xwd.read(path), box)


def analyse_image(image, box):
    """The blue arrow pixels and the disc colours (20 pixels or more) inside a box of a screenshot."""
    left, top, right, bottom = box
    blue = 0
    colours = {}
    for row in image.pixels[top:bottom]:
        for pixel in row[left:right]:
            if pixel == ARROW_BLUE:
                blue += 1
            elif max(pixel) - min(pixel) > 40:
                colours[pixel] = colours.get(pixel, 0) + 1
    discs = sorted(c for c, n in colours.items() if n >= 20)
    return image, blue, discs


# The Motif hints that X11 window managers read: flags, then functions (_MOTIF_WM_HINTS).
MOTIF_FUNCTIONS = 1
MOTIF_ALL, MOTIF_RESIZE, MOTIF_MAXIMIZE = 1, 2, 16


def check_frame(window, geometry, env):
    """The window is the template's 861 x 583, its scroll bars inside; a window manager is told
    it never gets smaller, and may maximise it or make it larger in any other way."""
    if geometry[2:] != (861, 583):
        fail("the window is %d x %d, not the 861 x 583 of its template" % geometry[2:])
    hints = run(["xprop", "-id", window, "WM_NORMAL_HINTS"], env)
    if "minimum size: 861 by 583" not in hints or "maximum size" in hints:
        fail("the window's size hints are not a minimum of 861 x 583 and no maximum:\n%s" % hints)
    line = run(["xprop", "-id", window, "_MOTIF_WM_HINTS"], env)
    words = [int(w, 16) for w in line.split("=", 1)[1].split(",")] if "=" in line else []
    if len(words) >= 2 and words[0] & MOTIF_FUNCTIONS:
        functions = words[1]
        offered = (lambda bit: bool(functions & bit) != bool(functions & MOTIF_ALL))
        if not offered(MOTIF_RESIZE) or not offered(MOTIF_MAXIMIZE):
            fail("the window manager is not offered resizing and maximise: %s" % line.strip())


def check_child_windows(window, env):
    """The drawing area is the one control with an X window of its own: the other controls and
    the scroll area around them are drawn in the dialog's window."""
    tree = run(["xwininfo", "-children", "-id", window], env)
    children = re.findall(r"^\s+0x[0-9a-f]+ .*?(\d+)x(\d+)[+-]", tree, re.MULTILINE)
    if children != [("825", "483")]:
        fail("the dialog's window has child windows %s, not just the 825 x 483 drawing area:\n%s"
             % (children, tree))


def screenshot(env, directory, name):
    path = os.path.join(directory, name)
    run(["xwd", "-root", "-silent", "-out", path], env)
    return path


def main():
    if len(sys.argv) == 4 and sys.argv[2] == "--exit-within":
        exit_within = float(sys.argv[3])
    elif len(sys.argv) == 2:
        exit_within = 1.0
    else:
        fail("usage: desktop_test.py <nimbrel> [--exit-within SECONDS]")
    program = sys.argv[1]
    if missing_tool("Xvfb", "xdotool", "xwd", "xprop", "xwininfo"):
        return SKIP

    with DesktopSession("nimbrel-e2e-") as session:
        env, work = session.env, session.work
        window = session.start([program, "--seed", "8"], stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        geometry = window_geometry(window, env)
        box = stage_box(geometry)
        print("window %s at %s, drawing area analysed in %s" % (window, geometry, box))
        check_frame(window, geometry, env)

        time.sleep(0.3)
        _, blue_before, discs_before = analyse(screenshot(env, work, "before.xwd"), box)
        if blue_before or discs_before:
            fail("the drawing area shows discs before OK: %d blue pixels, colours %s"
                 % (blue_before, discs_before[:5]))
        # Made while the dialog waits, not by the first tick after OK.
        check_child_windows(window, env)

        run(["xdotool", "windowfocus", "--sync", window], env)
        run(["xdotool", "key", "--clearmodifiers", "Return"], env)
        time.sleep(1.0)
        image, blue, discs = analyse(screenshot(env, work, "after.xwd"), box)
        print("after Enter: %d arrow pixels, %d disc colours" % (blue, len(discs)))
        if blue < 10:
            image.write_png(os.path.join(work, "after.png"))
            fail("no blue arrows in the drawing area (screenshot: %s/after.png)" % work)
        if len(discs) < 3:
            image.write_png(os.path.join(work, "after.png"))
            fail("fewer than three disc colours in the drawing area: %s (screenshot: %s/after.png)"
                 % (discs, work))
        check_child_windows(window, env)

        code = session.end_with_escape(exit_within)
        _, errors = session.app.communicate()
        if code != 0:
            fail("the program ended with %d: %s" % (code, errors))
        if errors:
            fail("the program wrote to stderr: %s" % errors)
        left = session.left_running()
        if left:
            fail("the program left processes running: %s" % sorted(left.values()))
        written = [os.path.join(root, name) for root, _, names in os.walk(session.home) for name in names]
        if written:
            fail("the program wrote files: %s" % written)
        return session.passed()


if __name__ == "__main__":
    sys.exit(main())
