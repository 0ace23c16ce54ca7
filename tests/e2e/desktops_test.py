#!/usr/bin/env python3
"""The built program on one desktop, used as a person would, checked from the screen.

Starts a private Xvfb whose screen is a file (-fbdir), a private session bus and the desktop
(desktops.py), then the program with a seed. From screenshots of that file (dialog_picture.py):
the window shows at 861 x 583 client with its caption; Tab moves a visible focus from OK to
Cancel and Shift+Tab brings it back; F1 shows the help box over the middle of the dialog and
Escape closes it; Enter starts the experiment and the drawing area moves; minimised and
restored as a person would on that desktop, the window shows the experiment again, still
moving; maximised, the window grows with its scroll bars at its new edges and the controls
where they were, and restored it is as designed; a drag at its bottom right corner makes it
larger, in one consistent state; the close box ends it with status 0. A second run ends with
Escape, with status 0. Neither run prints anything on stderr. A check the desktop does not
allow is not made: a line "SKIP <check> on <desktop>: <why>" says so, and the last line again.
Where a desktop may not show all that a window it maps holds (Desktop.unshown_pictures in
desktops.py), a picture the screen does not show but the program's X window holds is a check
skipped so, with a screenshot: the window's first picture (the window is then minimised and
restored, which has it painted anew, before the checks go on) and the controls after a
restore (the checks after it compare with them as the window holds them).

Usage: desktops_test.py DESKTOP PROGRAM [--keep]. DESKTOP is one of desktops.DESKTOPS. Exit
code 77 (a skip, with its reason) when the desktop is not installed. --keep keeps the
screenshots (PNG) of every step in the work folder, which a failure keeps anyway.
"""
import argparse
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import dialog_picture as dp  # noqa: E402
import leftovers  # noqa: E402
import xwd  # noqa: E402
from desktop_test import analyse_image  # noqa: E402
from desktops import DESKTOPS, SCREEN, Place, Unavailable, x_run  # noqa: E402
from parent_death import die_with_parent  # noqa: E402
from xvfb import start_xvfb  # noqa: E402

SKIP = 77
TITLE = "physics simulation"
# How far the help box's middle may lie from the dialog's: the title bars differ.
CENTRED_WITHIN = 40
# Where the pointer rests, out of the way, and the screen around it (left, top, right, bottom):
# the frame buffer shows the pointer, whose shape the desktop may change at any time.
POINTER = (2, SCREEN[1] - 2)
POINTER_SPOT = (0, SCREEN[1] - 32, 32, SCREEN[1])


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


class Run:
    """One desktop on its Xvfb, and the program on it; screenshots go to the work folder."""

    def __init__(self, desktop, work, keep):
        self.desktop = desktop
        self.work = work
        self.keep = keep
        self.fbdir = os.path.join(work, "fb")
        os.mkdir(self.fbdir)
        self.server, self.display = start_xvfb(SCREEN, self.fbdir)
        read_end, write_end = os.pipe()
        self.bus = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address=%d" % write_end],
                                    pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                    preexec_fn=die_with_parent)
        os.close(write_end)
        with os.fdopen(read_end) as announced:
            address = announced.readline().strip()
        check(address, "the private session bus did not start")
        self.place = Place(work, self.display, address)
        self.app = None
        self.shots = 0
        self.failures = []
        self.skipped = []
        self.keep_work = keep
        self.last = None
        self.help_open = False  # F1 pressed, and Escape not yet

    def skip(self, what, why):
        """A check this desktop does not allow, said in the log rather than passed over."""
        self.skipped.append(what)
        print("SKIP %s on %s: %s" % (what, self.desktop.name, why))

    def close(self):
        if self.app is not None and self.app.poll() is None:
            self.app.kill()
            self.app.wait()
        self.desktop.stop()
        for process in (self.bus, self.server):
            process.terminate()
            process.wait()
        # What the desktop and the bus started and left (xfconfd, the screen reader's bus, ...).
        leftovers.end(list(leftovers.children()))

    # The person's hands.
    def key(self, *keys):
        x_run(["xdotool", "key", "--clearmodifiers"] + list(keys), self.display)

    def move(self, x, y):
        x_run(["xdotool", "mousemove", str(x), str(y)], self.display)

    def click(self, x, y, repeat=1):
        self.move(x, y)
        time.sleep(0.2)
        x_run(["xdotool", "click", "--repeat", str(repeat), "--delay", "120", "1"], self.display)

    def drag(self, start, by, steps=12):
        self.move(*start)
        time.sleep(0.3)
        x_run(["xdotool", "mousedown", "1"], self.display)
        for n in range(1, steps + 1):
            self.move(start[0] + by[0] * n // steps, start[1] + by[1] * n // steps)
            time.sleep(0.05)
        time.sleep(0.3)  # held still at the end, as a hand does
        x_run(["xdotool", "mouseup", "1"], self.display)

    def pointer_away(self):
        """The pointer to the screen's bottom left corner, off the dialog and its help box."""
        self.move(*POINTER)

    # The person's eyes.
    def shot(self, name):
        image = xwd.read(os.path.join(self.fbdir, "Xvfb_screen0"))
        self.shots += 1
        if self.keep:
            image.write_png(os.path.join(self.work, "%02d-%s.png" % (self.shots, name)))
        self.last = (name, image)
        return dp.DialogPicture(image)

    def wait_picture(self, name, test, timeout=15.0, what=None):
        deadline = time.monotonic() + timeout
        while True:
            picture = self.shot(name)
            if test(picture):
                return picture
            if self.app is not None and self.app.poll() is not None:
                raise Failure("the program ended with %d while waiting for %s" % (self.app.returncode, what or name))
            if time.monotonic() > deadline:
                raise Failure("%s: not seen within %g s" % (what or name, timeout))
            time.sleep(0.25)

    def fail_with_shot(self, failure):
        if self.last is None:
            return str(failure)
        name, image = self.last
        path = os.path.join(self.work, "failed-%s.png" % name)
        image.write_png(path)
        return "%s (screenshot: %s)" % (failure, path)

    # The program.
    def start_program(self, program):
        env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "HOME": os.path.join(self.work, "home"),
               "XDG_RUNTIME_DIR": self.place.runtime, "DBUS_SESSION_BUS_ADDRESS": self.place.bus}
        os.makedirs(env["HOME"], exist_ok=True)
        env.update(self.desktop.program_env(self.place))
        for name in ("ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"):
            if name in os.environ:
                env[name] = os.environ[name]
        self.errors = open(os.path.join(self.work, "stderr-%d.txt" % (self.shots + 1)), "w+")
        self.pointer_away()
        self.app = subprocess.Popen([program, "--seed", "8"], env=env, stdout=subprocess.DEVNULL,
                                    stderr=self.errors, preexec_fn=die_with_parent)
        try:
            return self.wait_picture("start", lambda p: p.consistent(), timeout=20, what="the dialog's window")
        except Failure as failure:
            held, state = self.window_state()
            if not (held and self.desktop.unshown_pictures):
                raise Failure("%s%s" % (failure, state))
        # The window holds its picture and the desktop does not show it: the check is skipped,
        # and the window minimised and restored, which has it painted anew, for the checks after it.
        self.skip("the window's first picture", self.fail_with_shot(self.desktop.unshown_pictures + state))
        self.keep_work = True  # for that screenshot
        window, display = self.desktop.program_window(self.place, TITLE)
        x_run(["xdotool", "windowminimize", "--sync", window], display)
        x_run(["xdotool", "windowactivate", "--sync", window], display)
        return self.wait_picture("start", lambda p: p.consistent(), timeout=20,
                                 what="the dialog's window, restored after its first picture was not shown")

    def window_state(self):
        """What the program's X server says of its window, where it has one: whether it is
        mapped and holds the dialog's picture (which the desktop may not show), and that in words."""
        display = self.desktop.program_display(self.place)
        found = display and x_run(["xdotool", "search", "--name", "^%s$" % TITLE], display).split()
        if not found:
            return False, ""
        state = [line.strip() for line in x_run(["xwininfo", "-id", found[0]], display).splitlines()
                 if "Map State" in line]
        held = self.window_picture(found[0], display)
        if held is None:
            return False, "; its X window: %s, no dump of it" % state
        drawn = held.shown()
        return drawn and "Map State: IsViewable" in state, "; its X window: %s, %s" % (
            state, "holding the dialog's picture" if drawn else "not holding the dialog's picture")

    def window_picture(self, window, display):
        """The dialog as its X window holds it (kept as window.png), or None without a dump."""
        path = os.path.join(self.work, "window.xwd")
        x_run(["xwd", "-id", window, "-silent", "-out", path], display)
        try:
            image = xwd.read(path)
        except (OSError, ValueError, KeyError):
            return None
        image.write_png(os.path.join(self.work, "window.png"))
        return dp.DialogPicture(image)

    def window_geometry(self):
        """The client area of the window captioned TITLE as the desktop tells it, None where it
        does not."""
        try:
            return self.desktop.window_geometry(self.place, TITLE)
        except RuntimeError as error:
            raise Failure(str(error))

    def ended(self, within, how):
        try:
            code = self.app.wait(timeout=within)
        except subprocess.TimeoutExpired:
            raise Failure("the program was still running %g s after %s" % (within, how))
        self.errors.seek(0)
        errors = self.errors.read()
        check(code == 0, "after %s the program ended with %d: %s" % (how, code, errors[-3000:]))
        check(not errors, "the program wrote to stderr: %s" % errors[-3000:])
        print("%s: the program ended with status 0, nothing on stderr" % how)


def title_point(picture):
    """A point of the title bar: above the client area, left of its middle, away from the caption's
    text and the buttons."""
    return picture.origin[0] + 150, picture.origin[1] - 10


def check_consistent(run, picture, what):
    check(picture.consistent(), "%s: the window is not in one state: scroll bars at columns %s and rows %s, "
          "client %s" % (what, picture.bars[0], picture.bars[1], picture.size))
    check(picture.size[0] >= dp.DESIGNED_CLIENT[0] and picture.size[1] >= dp.DESIGNED_CLIENT[1],
          "%s: the client area is %s, smaller than the designed %s" % (what, picture.size, dp.DESIGNED_CLIENT))
    geometry = run.window_geometry()
    if geometry:
        # A nested compositor's output (and a nested X server's screen) is at the Xvfb's top left corner.
        seen = picture.origin + picture.size
        check(geometry == seen, "%s: the desktop has the window at %s, the screen shows its client area at %s"
              % (what, geometry, seen))


def check_opens(run):
    picture = run.wait_picture("start", lambda p: p.consistent())
    check(picture.size == dp.DESIGNED_CLIENT, "the client area is %s, not %s" % (picture.size, dp.DESIGNED_CLIENT))
    check_consistent(run, picture, "at the start")
    # The desktop found the window by its caption; an X window's caption is in its property too.
    told = run.window_geometry() is not None
    if run.desktop.program_display(run.place):
        window, display = run.desktop.program_window(run.place, TITLE)
        name = x_run(["xprop", "-id", window, "_NET_WM_NAME"], display)
        check(('"%s"' % TITLE) in name, "the window's caption is %s" % name.strip())
    elif not told:
        run.skip("the caption's text and the window's own geometry", "the compositor tells no one a window's "
                 "title and size; the title bar's text and the client area are seen on the screen")
    # The caption's text in the title bar: dark pixels in the band above the client area.
    left, top = picture.origin
    band = [p for row in picture.image.pixels[max(0, top - 30):top - 2] for p in row[left + 250:left + 610]]
    dark = sum(1 for p in band if max(p) < 110)
    check(dark >= 30, "no caption in the title bar above the client area (%d dark pixels)" % dark)
    print("opens: client area %s at %s, %s, %d dark pixels of text in its title bar, one pair of scroll bars"
          % (picture.size, picture.origin, "caption '%s'" % TITLE if told else "its caption not readable", dark))
    return picture


def focus_dialog(run, picture):
    """A click on the title bar gives the dialog the keyboard, on every desktop."""
    run.click(*title_point(picture))
    run.pointer_away()
    time.sleep(0.5)


def check_tab(run, _):
    before = run.shot("focus-ok")

    def changed(picture, button):
        return picture.region(button) != before.region(button)

    # Each button repaints on its own, and a compositor may show one before the other: wait
    # for both, or a check between the two sees half a change.
    run.key("Tab")
    run.wait_picture("focus-cancel", lambda p: p.shown() and changed(p, dp.CANCEL_BUTTON) and
                     changed(p, dp.OK_BUTTON), what="Tab changing Cancel (its focus) and OK (no longer default)")
    run.key("shift+Tab")
    back = run.wait_picture("focus-back", lambda p: p.shown() and not changed(p, dp.OK_BUTTON) and
                            not changed(p, dp.CANCEL_BUTTON), what="Shift+Tab bringing OK and Cancel back as before")
    print("Tab moves the focus from OK to Cancel on the screen, Shift+Tab brings it back")
    return back


def check_help(run, before):
    left, top, right, bottom = before.client()
    # The dialog's title bar (it may turn inactive), its controls and scroll bars (disabled
    # while the box is up) are not the help box, nor is the pointer.
    bar = dp.SCROLL_BAR
    excluded = [(left - 12, top - 48, right + 12, top + dp.CONTROLS[3]), (right - bar, top, right, bottom),
                (left, bottom - bar, right, bottom), POINTER_SPOT]
    run.key("F1")
    run.help_open = True
    deadline = time.monotonic() + 8
    while True:
        image = run.shot("help").image
        box, count = dp.changed_box(before.image, image, excluded)
        if count > 400:
            time.sleep(0.5)  # drawn in full
            image = run.shot("help").image
            box, count = dp.changed_box(before.image, image, excluded)
            break
        check(time.monotonic() < deadline, "F1 showed nothing on the screen")
        time.sleep(0.25)
    middle = ((box[0] + box[2]) / 2, (box[1] + box[3]) / 2)
    dialog = ((left + right) / 2, (top + bottom) / 2)
    print("F1: the help box shows at %s (%d pixels changed), its middle %s, the dialog's %s"
          % (box, count, middle, dialog))
    if run.desktop.centres_owned_dialogs:
        check(abs(middle[0] - dialog[0]) <= CENTRED_WITHIN and abs(middle[1] - dialog[1]) <= CENTRED_WITHIN,
              "the help box at %s is not over the middle of the dialog: its middle %s, the dialog's %s"
              % (box, middle, dialog))
    else:
        run.skip("the help box's place", "the compositor places a window's modal dialog itself, as it does "
                 "Qt's own message boxes (the README says where); that it shows and closes is checked")
    run.key("Escape")
    run.help_open = False
    run.wait_picture("help-closed", lambda p: p.shown() and dp.changed_box(before.image, p.image, excluded)[1] == 0,
                     what="the help box gone after Escape")
    print("Escape closes the help box")


def check_moving(run, name, after):
    """Two screenshots 0.6 s apart: bodies and arrows in the drawing area, and moving.
    Returns the second and how many of the drawing area's pixels changed."""
    pictures = []
    for n in range(2):
        if n:
            time.sleep(0.6)
        picture = run.shot("%s-%d" % (name, n))
        check(picture.shown(), "the drawing area went from the screen after %s" % after)
        _, blue, discs = analyse_picture(picture)
        check(blue >= 10 and len(discs) >= 3, "no bodies and arrows in the drawing area after %s: %d blue "
              "pixels, %d colours" % (after, blue, len(discs)))
        pictures.append(picture)
    moved = dp.changed(pictures[0].stage_pixels(), pictures[1].stage_pixels())
    check(moved >= 50, "after %s the drawing area did not move: %d pixels changed in 0.6 s" % (after, moved))
    return pictures[-1], moved


def check_animates(run, _):
    run.key("Return")
    time.sleep(1.0)
    picture, moved = check_moving(run, "running", "Enter")
    print("Enter: bodies and arrows in the drawing area, %d pixels changed in 0.6 s" % moved)
    return picture


def analyse_picture(picture):
    left, top, right, bottom = picture.stage
    return analyse_image(picture.image, (left + 2, top + 2, right - 2, bottom - 2))


def gone(before, picture):
    """Whether the window's client area has left the screen: under 2 in 100 of its pixels (every
    third of every third row) as they were. A screenshot taken while the desktop clears the
    window away may show no drawing area yet part of the window still."""
    left, top, right, bottom = before.client()
    samples = [(x, y) for y in range(top, bottom, 3) for x in range(left, right, 3)]
    same = sum(before.image.pixels[y][x] == picture.image.pixels[y][x] for x, y in samples)
    return same < 0.02 * len(samples)


def check_minimise(run, running):
    desktop = run.desktop
    shown = run.shot("before-minimise")
    check(shown.consistent(), "the window is not in one state before it is minimised")
    before = shown.stage_pixels()
    try:
        if desktop.minimise_box is None:
            desktop.minimise(run.place, TITLE)
            how = "as a task bar asks"
        else:
            run.click(*title_box(running, desktop.minimise_box))
            run.pointer_away()
            how = "by its minimise box"
        try:
            run.wait_picture("minimised", lambda p: gone(shown, p), what="the window minimised %s" % how)
        finally:
            desktop.restore(run.place, TITLE)
    except RuntimeError as error:  # the desktop refused
        raise Failure(str(error))
    restored = run.wait_picture("restored", lambda p: p.consistent(), what="the window restored")
    check(restored.origin == running.origin and restored.size == running.size,
          "restored at %s %s, not %s %s" % (restored.origin, restored.size, running.origin, running.size))
    # Once the desktop has drawn it in full (a window may fade in).
    stale = False
    try:
        restored = run.wait_picture("restored", lambda p: p.shown() and p.origin == running.origin and
                                    p.region(dp.CONTROLS) == running.region(dp.CONTROLS),
                                    what="the controls as they were, after restore")
    except Failure as failure:
        restored = dp.DialogPicture(run.last[1])
        if not (desktop.unshown_pictures and restored.shown() and restored.origin == running.origin):
            raise
        held = run.window_picture(*desktop.program_window(run.place, TITLE))
        if not (held and held.region(dp.CONTROLS) == running.region(dp.CONTROLS)):
            raise
        # The X window holds the controls as they were: what the screen shows is the desktop's.
        run.skip("the controls as they were, after restore", run.fail_with_shot(
            "%s; the X window holds them as they were (%s)" % (desktop.unshown_pictures, failure)))
        run.keep_work = True
        stale = True
    # The drawing area is never cleared while the experiment runs: what was drawn before the
    # window went is drawn still, the bodies' trails and arrows on top of it, not the bare face.
    face = before[0][0]
    drawn = [(y, x) for y, row in enumerate(before) for x, p in enumerate(row) if p != face]
    after = restored.stage_pixels()
    kept = sum(after[y][x] != face for y, x in drawn)
    _, blue, _ = analyse_picture(restored)
    check(drawn and kept >= 0.9 * len(drawn) and blue >= 10, "after restore the drawing area lost its picture: %d "
          "of %d drawn pixels still drawn, %d blue pixels" % (kept, len(drawn), blue))
    restored, moved = check_moving(run, "restored-running", "restore")
    print("minimise %s and restore: the window comes back where it was, %d of the %d drawn pixels still drawn, "
          "%d pixels changed in 0.6 s" % (how, kept, len(drawn), moved))
    # The steps after compare with the controls as the window holds them, not as the desktop left them.
    return running if stale else restored


def toggle_maximised(run, picture):
    """A double click on the title bar, or a click on the maximise box where that does nothing."""
    box = run.desktop.maximise_box
    if box is None:
        run.click(*title_point(picture), repeat=2)
    else:
        run.click(*title_box(picture, box))
    run.pointer_away()
    return "a double click on its title bar" if box is None else "a click on its maximise box"


def check_maximise(run, normal):
    how = toggle_maximised(run, normal)
    big = run.wait_picture("maximised", lambda p: p.consistent() and p.size[0] > normal.size[0] and
                           p.size[1] > normal.size[1], what="the window maximised (%s)" % how)
    time.sleep(0.5)
    big = run.shot("maximised")
    check_consistent(run, big, "maximised")
    check(big.region(dp.CONTROLS) == normal.region(dp.CONTROLS), "maximised, the controls are not where they were")
    print("maximise: client area %s at %s, scroll bars at its edges, the controls in their places"
          % (big.size, big.origin))
    how = toggle_maximised(run, big)
    back = run.wait_picture("unmaximised", lambda p: p.consistent() and p.size == dp.DESIGNED_CLIENT,
                            what="the window back at its size after %s" % how)
    check_consistent(run, back, "restored from maximised")
    print("restore: client area %s again" % (back.size,))
    return back


def check_corner_drag(run, normal):
    left, top, right, bottom = normal.client()
    # The corner's handle lies just outside the client area, in the frame or past it.
    dx, dy = run.desktop.corner_handle
    run.drag((right + dx, bottom + dy), (90, 70))
    run.pointer_away()
    time.sleep(1.0)
    after = run.wait_picture("dragged", lambda p: p.shown(), what="the window after a corner drag")
    time.sleep(0.5)
    after = run.shot("dragged")
    check_consistent(run, after, "after a corner drag")
    check(after.size[0] > normal.size[0] and after.size[1] > normal.size[1],
          "a drag at the bottom right corner left the client area at %s" % (after.size,))
    check(after.region(dp.CONTROLS) == normal.region(dp.CONTROLS), "after a corner drag the controls moved")
    print("corner drag: client area %s, one pair of scroll bars at its edges" % (after.size,))
    return after


def title_box(picture, offset):
    """A box of the title bar, given by its middle's offset from the client area's top right corner."""
    right, top = picture.client()[2], picture.origin[1]
    return right + offset[0], top + offset[1]


def first_run(run, program):
    """Every check in turn. A failed one is recorded and the next goes on from what the screen
    shows then, so one run tells all that is wrong on the desktop."""
    run.start_program(program)
    picture = check_opens(run)
    focus_dialog(run, picture)
    steps = [("focus", check_tab), ("help box", check_help), ("animation", check_animates),
             ("minimise", check_minimise), ("maximise", check_maximise), ("corner drag", check_corner_drag)]
    for name, step in steps:
        try:
            picture = step(run, picture) or picture
        except Failure as failure:
            run.failures.append("%s: %s" % (name, run.fail_with_shot(failure)))
            print("FAILED %s" % run.failures[-1])
            check(run.app.poll() is None, "the program ended with %s" % run.app.returncode)
            if run.help_open:
                # A box left open would take the keys meant for the dialog (once it is closed,
                # Escape would end the program).
                run.key("Escape")
                run.help_open = False
            time.sleep(1.0)
            now = run.shot("after-failed-" + name.replace(" ", "-"))
            picture = now if now.consistent() else picture
    run.click(*title_box(picture, run.desktop.close_box))
    run.ended(5, "the close box")


def second_run(run, program):
    picture = run.start_program(program)
    focus_dialog(run, picture)
    run.key("Escape")
    run.ended(5, "Escape")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("desktop", choices=sorted(DESKTOPS))
    parser.add_argument("program")
    parser.add_argument("--keep", action="store_true", help="keep every step's screenshot")
    args = parser.parse_args()
    desktop = DESKTOPS[args.desktop]()
    missing = desktop.missing() or next(("%s is not installed" % tool for tool in ("Xvfb", "xdotool", "xprop",
                                         "dbus-daemon", "dbus-send") if shutil.which(tool) is None), None)
    if missing:
        print("SKIP: " + missing)
        return SKIP
    leftovers.become_subreaper()
    signal.signal(signal.SIGTERM, lambda *_: sys.exit("FAIL: terminated"))
    work = tempfile.mkdtemp(prefix="nimbrel-%s-" % args.desktop)
    run = Run(desktop, work, args.keep)
    started = time.monotonic()
    try:
        try:
            desktop.start(run.place)
        except Unavailable as reason:
            print("SKIP: %s" % reason)
            return SKIP
        print("%s started on %s in %.1f s" % (desktop.name, run.display, time.monotonic() - started))
        first_run(run, args.program)
        second_run(run, args.program)
    except Failure as failure:
        run.failures.append(run.fail_with_shot(failure))
    except RuntimeError as error:  # the desktop did not start, or ended
        run.failures.append(str(error))
    finally:
        run.close()
    if run.failures:
        print("FAIL on %s, %d of its checks:\n  %s" % (desktop.name, len(run.failures), "\n  ".join(run.failures)),
              file=sys.stderr)
        return 1
    print("%s: PASS in %.1f s%s%s" % (desktop.name, time.monotonic() - started,
                                      "; not checked here: " + ", ".join(run.skipped) if run.skipped else "",
                                      ", screenshots in " + work if run.keep_work else ""))
    if not run.keep_work:
        shutil.rmtree(work, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
