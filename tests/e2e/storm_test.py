#!/usr/bin/env python3
"""The built program under a storm of random input on a virtual X server.

For --seconds (30) it sends random keys, clicks and drags over the dialog with xdotool,
from a fixed seed (printed; --seed replays another). The storm never presses Escape,
Enter, Space, F1 or anything with Alt, and never clicks or drags onto OK or Cancel: it
must neither end the program nor start the experiment. Afterwards the program must be
running, its drawing area still empty, Enter in the edit box must start the experiment
(discs and arrows in a screenshot, as in desktop_test.py), its peak resident memory
(VmHWM) must have grown by less than 5 MiB over the storm, and Escape must then end it
with status 0.

Usage: storm_test.py <path to nimbrel> [--seconds S] [--seed N] [--no-memory-check]. Exit
code 77 when the X tools are missing.
"""
import argparse
import os
import random
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from desktop_session import SKIP, DesktopSession, fail, missing_tool, run  # noqa: E402
from desktop_test import DIALOG_DU, analyse, screenshot, stage_box, window_geometry  # noqa: E402

DEFAULT_SEED = 20261216
PEAK_GROWTH_LIMIT_KB = 5 * 1024
# The buttons in dialog units (x, y, width, height), widened by a few units; the edit box.
OK_DU = (189, 4, 56, 20)
CANCEL_DU = (190, 22, 56, 20)
EDIT_DU = (367, 7, 88, 14)
SLIDER_DU = (13, 23, 100, 15)
KEYS = (list("abcdefghijklmnopqrstuvwxyz0123456789") +
        ["minus", "period", "comma", "slash", "plus", "BackSpace", "Delete", "Insert", "Tab", "shift+Tab",
         "Left", "Right", "Up", "Down", "Home", "End", "Prior", "Next", "shift+Left", "shift+Right",
         "shift+Home", "shift+End", "ctrl+a", "ctrl+c", "ctrl+x", "ctrl+v", "ctrl+z", "ctrl+y", "ctrl+Left",
         "ctrl+Right", "Menu", "shift+a", "F2", "F5", "F10"])


def status_kb(pid, field):
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith(field + ":"):
                return int(line.split()[1])
    raise RuntimeError("no %s for %d" % (field, pid))


class Dialog:
    def __init__(self, geometry):
        self.x, self.y, self.width, self.height = geometry

    def point(self, du_x, du_y):
        return (int(self.x + du_x * self.width / DIALOG_DU[0]), int(self.y + du_y * self.height / DIALOG_DU[1]))

    def inside(self, point, box):
        left, top = self.point(box[0], box[1])
        right, bottom = self.point(box[0] + box[2], box[1] + box[3])
        return left <= point[0] < right and top <= point[1] < bottom

    def random_point(self, rng):
        """Anywhere but on the buttons; a third of the points in the edit box, a sixth on the trackbar."""
        area = rng.random()
        if area < 0.5:
            box = EDIT_DU if area < 1 / 3 else SLIDER_DU
            return self.point(box[0] + rng.random() * box[2], box[1] + rng.random() * box[3])
        while True:
            p = (rng.randrange(self.x, self.x + self.width), rng.randrange(self.y, self.y + self.height))
            if not self.inside(p, OK_DU) and not self.inside(p, CANCEL_DU):
                return p


def storm_action(rng, dialog):
    """One random action as xdotool arguments."""
    kind = rng.random()
    if kind < 0.6:
        return ["key", "--clearmodifiers", rng.choice(KEYS)]
    if kind < 0.85:
        x, y = dialog.random_point(rng)
        button = "3" if rng.random() < 0.1 else "1"
        repeat = "2" if rng.random() < 0.1 else "1"
        return ["mousemove", str(x), str(y), "click", "--repeat", repeat, button]
    (x1, y1), (x2, y2) = dialog.random_point(rng), dialog.random_point(rng)
    return ["mousemove", str(x1), str(y1), "mousedown", "1",
            "mousemove", str((x1 + x2) // 2), str((y1 + y2) // 2), "sleep", "0.02",
            "mousemove", str(x2), str(y2), "sleep", "0.02", "mouseup", "1"]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("program")
    parser.add_argument("--seconds", type=float, default=30.0)
    parser.add_argument("--seed", type=int, default=DEFAULT_SEED)
    parser.add_argument("--no-memory-check", action="store_true",
                        help="skip the bound on VmHWM (AddressSanitizer's quarantine grows it by design)")
    args = parser.parse_args()
    if missing_tool("Xvfb", "xdotool", "xwd"):
        return SKIP
    print("storm seed %d (replay: storm_test.py %s --seed %d)" % (args.seed, args.program, args.seed))

    with DesktopSession("nimbrel-storm-") as session, open(os.path.join(session.work, "stderr.txt"), "w+") as errors:
        env, work = session.env, session.work
        window = session.start([args.program], stdout=subprocess.DEVNULL, stderr=errors)
        app = session.app
        geometry = window_geometry(window, env)
        dialog = Dialog(geometry)
        box = stage_box(geometry)
        run(["xdotool", "windowfocus", "--sync", window], env)
        time.sleep(1.0)
        rss_before, hwm_before = status_kb(app.pid, "VmRSS"), status_kb(app.pid, "VmHWM")

        rng = random.Random(args.seed)
        log = []
        actions = 0
        end = time.monotonic() + args.seconds
        while time.monotonic() < end:
            action = storm_action(rng, dialog)
            log.append(" ".join(action))
            subprocess.run(["xdotool"] + action, env=env, capture_output=True, timeout=10)
            actions += 1
            if app.poll() is not None:
                errors.seek(0)
                fail("the program ended with %d after %d actions; the last: %s\n%s"
                     % (app.returncode, actions, log[-5:], errors.read()[-4000:]))
        time.sleep(1.0)
        if app.poll() is not None:
            fail("the program ended with %d after the storm" % app.returncode)
        rss_after, hwm_after = status_kb(app.pid, "VmRSS"), status_kb(app.pid, "VmHWM")
        print("%d actions in %.0f s; VmRSS %d -> %d KiB, VmHWM %d -> %d KiB (%+d KiB)"
              % (actions, args.seconds, rss_before, rss_after, hwm_before, hwm_after, hwm_after - hwm_before))
        with open(os.path.join(work, "storm.log"), "w") as f:
            f.write("\n".join(log) + "\n")

        # A click on the drawing area closes any menu the storm left open, and does nothing else.
        stage_x, stage_y = dialog.point(40, 320)
        run(["xdotool", "mousemove", str(stage_x), str(stage_y), "click", "1"], env)
        time.sleep(0.5)
        _, blue_before, discs_before = analyse(screenshot(env, work, "before.xwd"), box)
        if blue_before or discs_before:
            fail("the storm started the experiment: %d blue pixels, colours %s (actions: %s/storm.log)"
                 % (blue_before, discs_before[:5], work))

        edit_x, edit_y = dialog.point(EDIT_DU[0] + EDIT_DU[2] / 2, EDIT_DU[1] + EDIT_DU[3] / 2)
        run(["xdotool", "windowfocus", "--sync", window], env)
        run(["xdotool", "mousemove", str(edit_x), str(edit_y), "click", "1"], env)
        time.sleep(0.3)
        run(["xdotool", "key", "--clearmodifiers", "Return"], env)
        # The gust can blow every body out of the drawing area within a second, so the discs
        # are looked for from the first ticks on, not once after a fixed wait.
        deadline = time.monotonic() + 3.0
        while True:
            time.sleep(0.15)
            image, blue, discs = analyse(screenshot(env, work, "after.xwd"), box)
            if (blue >= 10 and len(discs) >= 3) or time.monotonic() > deadline:
                break
        print("after Enter: %d arrow pixels, %d disc colours" % (blue, len(discs)))
        if blue < 10 or len(discs) < 3:
            image.write_png(os.path.join(work, "after.png"))
            fail("Enter did not start the experiment: %d blue pixels, colours %s (screenshot: %s/after.png)"
                 % (blue, discs, work))
        if not args.no_memory_check and hwm_after - hwm_before >= PEAK_GROWTH_LIMIT_KB:
            fail("peak resident memory grew by %d KiB over the storm" % (hwm_after - hwm_before))
        code = session.end_with_escape(5.0)
        if code != 0:
            errors.seek(0)
            fail("the program ended with %d: %s" % (code, errors.read()[-4000:]))
        return session.passed()


if __name__ == "__main__":
    sys.exit(main())
