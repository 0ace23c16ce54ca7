#!/usr/bin/env python3
"""The built program on Wayland, used like a person at the keyboard would.

A private Xvfb holds weston, whose x11 backend shows its output in an X window and turns
the X server's keys into Wayland keyboard events. The program runs on that weston with
Qt's Wayland plugin and no DISPLAY at all, so it cannot fall back to X11. The test checks
that the Wayland plugin is the one loaded, waits for the empty drawing area to show in a
screenshot of weston's window, drags the window's corner out and in and checks that the window
grows with it and shrinks no further than its designed size, its scroll bars at its edges and the
drawing area in place, presses Enter, checks that coloured discs and blue arrows appear there
and move from one screenshot to the next, presses Escape and checks that the program ends by
itself with status 0 (--exit-within, 1 s: the sanitizer build scans its heap on the way out).

Usage: wayland_test.py <path to nimbrel> [--exit-within SECONDS] [--require] [--keep]. Without
--require (the test command passes it, having installed everything) a missing tool or
Qt's Wayland plugin skips with exit code 77; with it, that is a failure.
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
import xwd  # noqa: E402
from desktop_test import analyse, fail, run  # noqa: E402
from dialog_picture import find_stage  # noqa: E402
from parent_death import die_with_parent  # noqa: E402
from xvfb import start_xvfb  # noqa: E402

SKIP = 77
# Debian packages for the tools this test starts.
TOOLS = {"Xvfb": "xvfb", "xdotool": "xdotool", "xwd": "x11-apps", "weston": "weston"}
OUTPUT_SIZE = (1100, 800)


def missing(message, require):
    if require:
        fail(message)
    print("SKIP: " + message)
    sys.exit(SKIP)


def stop(process, timeout=5.0):
    if process is None or process.poll() is not None:
        return
    process.terminate()
    try:
        process.wait(timeout=timeout)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()


def weston_config(path):
    """A plain, still desktop: no input method (weston would start its on-screen keyboard
    as a client), no screen blanking, no panel with a clock, one colour behind the window,
    and no fading or zooming, so that a screenshot shows the program's own pixels."""
    with open(path, "w") as f:
        f.write("[core]\nidle-time=0\n\n[input-method]\npath=\n\n"
                "[shell]\npanel-position=none\nbackground-color=0xff204060\nstartup-animation=none\n"
                "animation=none\nclose-animation=none\nfocus-animation=none\n")


def start_weston(work, display, runtime_dir):
    socket = "nimbrel-%d" % os.getpid()
    config = os.path.join(work, "weston.ini")
    weston_config(config)
    log = os.path.join(work, "weston.log")
    env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "DISPLAY": display, "HOME": work,
           "XDG_RUNTIME_DIR": runtime_dir}
    weston = subprocess.Popen(
        ["weston", "--backend=x11-backend.so", "--use-pixman", "--shell=desktop-shell.so",
         "--width=%d" % OUTPUT_SIZE[0], "--height=%d" % OUTPUT_SIZE[1], "--socket=" + socket,
         "--idle-time=0", "--config=" + config, "--log=" + log],
        env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, preexec_fn=die_with_parent)
    path = os.path.join(runtime_dir, socket)
    deadline = time.monotonic() + 15
    while not os.path.exists(path):
        if weston.poll() is not None or time.monotonic() > deadline:
            stop(weston)
            fail("weston did not start (status %s); its log:\n%s" % (weston.returncode, read_tail(log)))
        time.sleep(0.05)
    return weston, socket, log


def read_tail(path, size=4000):
    try:
        with open(path, errors="replace") as f:
            return f.read()[-size:]
    except OSError:
        return "(none)"


def frame_corner(image, box):
    """The window's bottom right corner: the last pixels, right of and below the drawing
    area, before weston's background (the top left pixel of its output)."""
    background = image.pixels[0][0]
    y, x = (box[1] + box[3]) // 2, box[2]
    while x < image.width and image.pixels[y][x] != background:
        x += 1
    column, bottom = (box[0] + box[2]) // 2, box[3]
    while bottom < image.height and image.pixels[bottom][column] != background:
        bottom += 1
    return x - 1, bottom - 1


def stray_pixels(image, box, corner, bars=17, border=8):
    """Pixels unlike the dialog's background right of and below the drawing area, short of
    the scroll bars and the window's border at the bottom right `corner`."""
    background = image.pixels[(box[1] + box[3]) // 2][box[2] + 4]
    y, x = (box[1] + box[3]) // 2, (box[0] + box[2]) // 2
    row = image.pixels[y][box[2] + 2:corner[0] - bars - border]
    column = [image.pixels[v][x] for v in range(box[3] + 2, corner[1] - bars - border)]
    return sum(pixel != background for pixel in row + column)


def drag(window, env, start, by, steps=10):
    run(["xdotool", "mousemove", "--window", window, str(start[0]), str(start[1])], env)
    time.sleep(0.3)
    run(["xdotool", "mousedown", "1"], env)
    for n in range(1, steps + 1):
        run(["xdotool", "mousemove", "--window", window, str(start[0] + by[0] * n // steps),
             str(start[1] + by[1] * n // steps)], env)
        time.sleep(0.05)
    run(["xdotool", "mouseup", "1"], env)


def screenshot(window, env, directory, name):
    path = os.path.join(directory, name)
    run(["xwd", "-id", window, "-silent", "-out", path], env)
    return path


def loaded_libraries(pid):
    with open("/proc/%d/maps" % pid) as f:
        return {os.path.basename(line.split()[-1]) for line in f if "/" in line}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("program")
    parser.add_argument("--exit-within", type=float, default=1.0)
    parser.add_argument("--require", action="store_true",
                        help="fail, instead of skipping, when a tool or Qt's Wayland plugin is missing")
    parser.add_argument("--keep", action="store_true", help="keep the screenshots and logs after a pass")
    args = parser.parse_args()
    for tool, package in TOOLS.items():
        if shutil.which(tool) is None:
            missing("%s is not installed (Debian package %s)" % (tool, package), args.require)

    work = tempfile.mkdtemp(prefix="nimbrel-wayland-")
    home = os.path.join(work, "home")
    runtime_dir = os.path.join(work, "runtime")
    os.mkdir(home)
    os.mkdir(runtime_dir, 0o700)
    os.chmod(runtime_dir, 0o700)  # whatever the umask: Wayland clients refuse an open folder
    # Ended by kill: clean up as on any failure.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit("FAIL: terminated"))
    server, display = start_xvfb()
    weston = app = None
    errors = open(os.path.join(work, "stderr.txt"), "w+")
    try:
        weston, socket, weston_log = start_weston(work, display, runtime_dir)
        x_env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "DISPLAY": display}
        try:
            window = run(["xdotool", "search", "--sync", "--class", "^Weston Compositor$"], x_env,
                         timeout=15).split()[0]
        except subprocess.TimeoutExpired:
            fail("weston's X window did not appear; its log:\n" + read_tail(weston_log))
        # weston draws the pointer into its output: in the corner it is away from the dialog's
        # drawing area, wherever the window goes. The X focus goes to weston before the program
        # starts, never after: weston then takes the keyboard from the program, and gives it back
        # only if the server's report of the keys held down reaches it with the focus event.
        run(["xdotool", "mousemove", "--window", window, str(OUTPUT_SIZE[0] - 4), str(OUTPUT_SIZE[1] - 4)], x_env)
        run(["xdotool", "windowfocus", "--sync", window], x_env)

        env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "HOME": home, "XDG_RUNTIME_DIR": runtime_dir,
               "WAYLAND_DISPLAY": socket, "QT_QPA_PLATFORM": "wayland"}
        for name in ("ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"):
            if name in os.environ:
                env[name] = os.environ[name]
        app = subprocess.Popen([args.program, "--seed", "8"], env=env, stdout=subprocess.DEVNULL,
                               stderr=errors, preexec_fn=die_with_parent)

        # The empty drawing area on weston's output: the program is up and has drawn.
        deadline = time.monotonic() + 15
        box = image = None
        while box is None:
            if app.poll() is not None:
                errors.seek(0)
                text = errors.read()
                if "no installed platform plugin" in text:
                    missing("Qt's Wayland platform plugin is not installed (Debian package qt6-wayland): "
                            + text.strip(), args.require)
                fail("the program ended with %d before its window showed: %s" % (app.returncode, text))
            if time.monotonic() > deadline:
                if image is None:
                    fail("no screenshot of weston's window could be taken")
                image.write_png(os.path.join(work, "start.png"))
                fail("no drawing area on weston's output (screenshot: %s/start.png)" % work)
            time.sleep(0.2)
            image = xwd.read(screenshot(window, x_env, work, "start.xwd"))
            box = find_stage(image)
        libraries = loaded_libraries(app.pid)
        plugins = sorted(name for name in libraries if name.startswith("libq") and not name.startswith("libqt"))
        print("drawing area at %s on weston's %d x %d output; Qt platform plugins loaded: %s"
              % (box, image.width, image.height, plugins))
        if not any(name.startswith("libqwayland-") for name in plugins):
            fail("Qt's Wayland platform plugin is not loaded: %s" % plugins)
        if "libqxcb.so" in libraries or any(name.startswith("libQt6XcbQpa") for name in libraries):
            fail("the program loaded Qt's X11 platform plugin: %s" % plugins)
        inside = (box[0] + 2, box[1] + 2, box[2] - 2, box[3] - 2)

        # Qt's title bar on Wayland offers every edge to drag: pulling the bottom right corner
        # out makes the window larger, with its scroll bars at the new edges and the drawing
        # area where it was; pushing it in goes no further than the designed size.
        corner = frame_corner(image, box)
        pulled = (corner[0] + 120, corner[1] + 90)
        for start, by, expected, what in (((corner[0] - 1, corner[1] - 1), (120, 90), pulled, "pulled"),
                                          ((pulled[0] - 1, pulled[1] - 1), (-300, -200), corner, "pushed")):
            drag(window, x_env, start, by)
            run(["xdotool", "mousemove", "--window", window, str(OUTPUT_SIZE[0] - 4), str(OUTPUT_SIZE[1] - 4)],
                x_env)
            time.sleep(1.0)
            image = xwd.read(screenshot(window, x_env, work, what + ".xwd"))
            moved = find_stage(image)
            if app.poll() is not None:
                fail("the program ended with %d when its corner was %s" % (app.returncode, what))
            now = moved and frame_corner(image, moved)
            if moved != box or now != expected:
                image.write_png(os.path.join(work, what + ".png"))
                fail("the corner %s by %s: corner %s and drawing area %s, not %s and %s (screenshot: %s/%s.png)"
                     % (what, by, now, moved, expected, box, work, what))
            stray = stray_pixels(image, box, now)
            if stray:
                image.write_png(os.path.join(work, what + ".png"))
                fail("the corner %s: %d pixels other than the dialog's background between the drawing area and "
                     "the scroll bars, a second set of scroll bars or a torn picture (screenshot: %s/%s.png)"
                     % (what, stray, work, what))
            print("corner %s by %s: window corner at %s, drawing area in place" % (what, by, now))

        _, blue, discs = analyse(screenshot(window, x_env, work, "before.xwd"), inside)
        if blue or discs:
            fail("the drawing area shows discs before Enter: %d blue pixels, colours %s" % (blue, discs[:5]))

        run(["xdotool", "key", "--clearmodifiers", "Return"], x_env)
        time.sleep(1.0)
        shots = []
        for n in range(3):
            if n:
                time.sleep(0.5)
            image, blue, discs = analyse(screenshot(window, x_env, work, "after%d.xwd" % n), inside)
            if args.keep:
                image.write_png(os.path.join(work, "after%d.png" % n))
            print("after Enter, shot %d: %d arrow pixels, %d disc colours" % (n, blue, len(discs)))
            if blue < 10 or len(discs) < 3:
                image.write_png(os.path.join(work, "after%d.png" % n))
                fail("no discs and arrows in the drawing area after Enter: %d blue pixels, colours %s. Did "
                     "Enter reach the program? A grey title says it had no keyboard focus (screenshot: "
                     "%s/after%d.png)" % (blue, discs, work, n))
            shots.append(image)
        for n in (1, 2):
            changed = sum(a != b for row_a, row_b in zip(shots[n - 1].pixels[inside[1]:inside[3]],
                                                         shots[n].pixels[inside[1]:inside[3]])
                          for a, b in zip(row_a[inside[0]:inside[2]], row_b[inside[0]:inside[2]]))
            print("shot %d to %d: %d pixels of the drawing area changed" % (n - 1, n, changed))
            if changed < 50:
                for m in (n - 1, n):
                    shots[m].write_png(os.path.join(work, "after%d.png" % m))
                fail("the drawing area did not move between shots %d and %d (%s/after%d.png)" % (n - 1, n, work, n))

        run(["xdotool", "key", "--clearmodifiers", "Escape"], x_env)
        try:
            code = app.wait(timeout=args.exit_within)
        except subprocess.TimeoutExpired:
            fail("the program was still running %g s after Escape" % args.exit_within)
        if code != 0:
            errors.seek(0)
            fail("the program ended with %d: %s" % (code, errors.read()[-4000:]))
        written = [os.path.join(root, name) for root, _, names in os.walk(home) for name in names]
        if written:
            fail("the program wrote files: %s" % written)
        if args.keep:
            print("screenshots and logs kept in %s" % work)
        else:
            shutil.rmtree(work, ignore_errors=True)
        print("PASS")
        return 0
    finally:
        if app is not None and app.poll() is None:
            app.kill()
            app.wait()
        stop(weston)
        stop(server)
        errors.close()


if __name__ == "__main__":
    sys.exit(main())
