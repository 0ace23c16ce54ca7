"""The desktops the program is tried on, each started inside a private Xvfb.

X11 window managers (openbox, xfwm4, mutter) manage the Xvfb's own windows. The Wayland
compositors (mutter, KWin, weston) show their output in a window of the Xvfb, and KWin's
XWayland gives the program an X server of its own inside KWin. Either way the Xvfb's frame
buffer shows what a person would see, and xdotool on the Xvfb is the person's hands.

A desktop is started with a Place: the work folder, the Xvfb's display, the runtime folder
and a private session bus. It tells how to start the program on it (its environment), where
its title bar's boxes are, and how a person brings a minimised window back there.
"""
import glob
import json
import os
import re
import shutil
import socket
import subprocess
import time

from parent_death import die_with_parent

# The Xvfb's screen, and the output of a nested compositor inside it.
SCREEN = (1024, 768)
OUTPUT = (1024, 768)


class Unavailable(Exception):
    """The desktop cannot run here; the message says why."""


def wait_for(what, test, process, log, timeout=20):
    deadline = time.monotonic() + timeout
    while True:
        value = test()
        if value:
            return value
        if process.poll() is not None:
            raise RuntimeError("%s: the desktop ended with %s; its log:\n%s" % (what, process.returncode, tail(log)))
        if time.monotonic() > deadline:
            raise RuntimeError("%s did not happen within %d s; the desktop's log:\n%s" % (what, timeout, tail(log)))
        time.sleep(0.1)


def tail(path, size=3000):
    try:
        with open(path, errors="replace") as f:
            return f.read()[-size:]
    except OSError:
        return "(none)"


def x_run(args, display, timeout=10):
    env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "DISPLAY": display}
    return subprocess.run(args, env=env, capture_output=True, text=True, timeout=timeout).stdout


def bus_call(place, service, path, method, *arguments):
    """A method call on the test's private session bus (dbus-send's typed arguments: string:...);
    returns the reply's text."""
    done = subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=" + service, path, method] +
                          list(arguments), env=place.env(), capture_output=True, text=True, timeout=10)
    if done.returncode != 0:
        raise RuntimeError("%s %s failed: %s" % (service, method, done.stderr.strip()))
    return done.stdout


class Place:
    """Where a desktop runs: folders, the Xvfb's display and a session bus, all the test's own."""

    def __init__(self, work, display, bus):
        self.work = work
        self.display = display
        self.bus = bus
        self.home = os.path.join(work, "desktop-home")
        self.runtime = os.path.join(work, "runtime")
        for folder in (self.home, self.runtime):
            os.makedirs(folder, exist_ok=True)
        os.chmod(self.runtime, 0o700)  # Wayland clients refuse a runtime folder others may open

    def env(self, **more):
        env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "HOME": self.home, "XDG_RUNTIME_DIR": self.runtime,
               "DBUS_SESSION_BUS_ADDRESS": self.bus, "DISPLAY": self.display}
        env.update(more)
        return env


class Desktop:
    name = ""
    tools = {}           # program: Debian package
    wayland = False      # the program runs on Qt's Wayland plugin
    x_window = None      # the Xvfb's window showing a nested compositor's output, if any
    close_box = (-10, -10)  # the close box's middle from the client area's top right corner
    maximise_box = None     # the same for the maximise box, where a double click on the title does not
    # The same for the minimise box; without one, the window is minimised as a task bar asks
    # an X11 window manager to.
    minimise_box = None
    # The bottom right corner's handle, from the client area's bottom right corner.
    corner_handle = (2, 2)
    # Whether the desktop puts an owned dialog over its owner. mutter and weston on Wayland
    # place it themselves (the README says where), as they do Qt's own QMessageBox.
    centres_owned_dialogs = True
    # Why the desktop may not show all of the picture a window holds when it maps the window,
    # where it may: what the X window holds is then checked, and the screen's check skipped.
    unshown_pictures = None

    def __init__(self):
        self.process = None
        self.log = None

    def missing(self):
        for tool, package in self.tools.items():
            if shutil.which(tool) is None:
                return "%s is not installed (Debian package %s)" % (tool, package)
        return None

    def spawn(self, place, args, env, **extra):
        self.log = os.path.join(place.work, self.name + ".log")
        with open(self.log, "w") as log:
            self.process = subprocess.Popen(args, env=env, stdin=subprocess.DEVNULL, stdout=log, stderr=log,
                                            preexec_fn=die_with_parent, **extra)

    def stop(self):
        if self.process is not None and self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(timeout=5)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()

    def program_display(self, place):
        """The X display the program is an X client of (None on Wayland)."""
        return place.display

    def program_env(self, place):
        return {"DISPLAY": self.program_display(place)}

    def program_window(self, place, title):
        """The program's X window named title, on its X display."""
        display = self.program_display(place)
        found = x_run(["xdotool", "search", "--name", "^%s$" % title], display).split()
        if not found:
            raise RuntimeError("no X window named '%s' on %s" % (title, display))
        return found[0], display

    def window_geometry(self, place, title):
        """The client area (left, top, width, height) of the program's window of that caption,
        as the desktop knows it, or None where it does not tell: the X window's, for an X client."""
        if self.program_display(place) is None:
            return None
        window, display = self.program_window(place, title)
        values = dict(line.strip().partition(":")[::2] for line in x_run(["xwininfo", "-id", window], display).splitlines())
        return tuple(int(values[key]) for key in ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height"))

    def minimise(self, place, title):
        """Minimises the window without its minimise box, as a task bar does on X11."""
        window, display = self.program_window(place, title)
        x_run(["xdotool", "windowminimize", window], display)

    def restore(self, place, title):
        """Brings the minimised window back as a person would here: on X11, as a task bar does."""
        window, display = self.program_window(place, title)
        x_run(["xdotool", "windowactivate", window], display)


class X11WindowManager(Desktop):
    """A window manager of the Xvfb itself."""

    command = []

    def start(self, place):
        self.spawn(place, self.command, place.env())
        wait_for("the window manager's start", lambda: "window id" in x_run(
            ["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], place.display), self.process, self.log)


class Openbox(X11WindowManager):
    name = "openbox"
    tools = {"openbox": "openbox"}
    command = ["openbox", "--sm-disable"]
    close_box = (-11, -11)
    minimise_box = (-43, -11)
    # Openbox's frame is one pixel wide at the side; its corner grip lies in the handle below.
    corner_handle = (-4, 2)


class Xfwm4(X11WindowManager):
    name = "xfwm4"
    tools = {"xfwm4": "xfwm4"}
    command = ["xfwm4", "--compositor=off", "--sm-client-disable"]
    minimise_box = (-57, -10)


class MutterX11(X11WindowManager):
    name = "mutter-x11"
    tools = {"mutter": "mutter"}
    command = ["mutter", "--x11", "--replace", "--sm-disable"]
    close_box = (-19, -19)
    unshown_pictures = ("mutter 43, compositing, now and then does not show all of what a window it maps holds: "
                        "a window's first picture (mostly of one mapped just after another closed, a plain Qt "
                        "dialog of fixed size too), or a corner of a restored window")


class NestedCompositor(Desktop):
    """A Wayland compositor whose output is a window of the Xvfb."""

    wayland = True
    socket_name = ""

    def command(self, place):
        raise NotImplementedError

    def environment(self, place):
        return place.env()

    def start(self, place):
        self.socket_name = "nimbrel-%s-%d" % (self.name, os.getpid())
        self.spawn(place, self.command(place), self.environment(place))
        path = os.path.join(place.runtime, self.socket_name)
        wait_for("the compositor's socket", lambda: os.path.exists(path), self.process, self.log)
        self.x_window = wait_for("the compositor's window", lambda: self.find_window(place), self.process, self.log)
        # The Xvfb's keyboard focus goes to the compositor before the program starts: weston
        # otherwise keeps the keys from a client that showed before the focus came.
        x_run(["xdotool", "windowfocus", "--sync", self.x_window], place.display)

    def find_window(self, place):
        """The compositor's output: the Xvfb's top-level window of the output's size."""
        tree = x_run(["xwininfo", "-root", "-children"], place.display)
        found = re.findall(r"^\s+(0x[0-9a-f]+) .*\)\s+%dx%d\+" % OUTPUT, tree, re.MULTILINE)
        return found[0] if found else None

    def program_display(self, place):
        return None

    def program_env(self, place):
        return {"WAYLAND_DISPLAY": self.socket_name, "QT_QPA_PLATFORM": "wayland"}


class QtDecorated(NestedCompositor):
    """A compositor that leaves the title bar to the program: Qt draws it (its close, maximise
    and minimise boxes at the right), and a double click on it does nothing."""

    close_box = (-15, -16)
    maximise_box = (-37, -16)
    minimise_box = (-61, -16)
    switch_key = ""  # the compositor's key to switch windows, which brings back a minimised one

    def restore(self, place, title):
        x_run(["xdotool", "key", "--clearmodifiers", self.switch_key], place.display)


class MutterWayland(QtDecorated):
    name = "mutter-wayland"
    tools = {"mutter": "mutter"}
    centres_owned_dialogs = False
    # Without gnome-shell, mutter's own window switch: the next window of the list, minimised or not.
    switch_key = "alt+Tab"

    def command(self, place):
        return ["mutter", "--nested", "--wayland", "--no-x11", "--sm-disable", "--wayland-display=" + self.socket_name]

    def environment(self, place):
        # The size of the nested output.
        return place.env(MUTTER_DEBUG_DUMMY_MODE_SPECS="%dx%d" % OUTPUT)


def kwin_binary(place):
    """Debian's kwin_wayland carries a file capability (cap_sys_resource), which a container
    may not grant: exec then fails. A copy, made by the test, has none."""
    copy = os.path.join(place.work, "kwin_wayland")
    if not os.path.exists(copy):
        shutil.copy(shutil.which("kwin_wayland"), copy)
    return copy


class KWinWayland(NestedCompositor):
    name = "kwin-wayland"
    tools = {"kwin_wayland": "kwin-wayland"}
    # Breeze's title bar: minimise, maximise and close at the right.
    close_box = (-19, -19)
    minimise_box = (-79, -19)
    scripts = 0  # the KWin scripts run so far

    def missing(self):
        # Without Breeze's decoration KWin draws windows without a title bar.
        if not glob.glob("/usr/lib/*/qt5/plugins/org.kde.kdecoration2/breezedecoration.so"):
            return "KWin's Breeze decoration is not installed (Debian package kwin-style-breeze)"
        return super().missing()

    def kwin_arguments(self, place):
        return [kwin_binary(place), "--x11-display", place.display, "--socket", self.socket_name,
                "--width", str(OUTPUT[0]), "--height", str(OUTPUT[1]), "--no-lockscreen",
                "--no-global-shortcuts", "--no-kactivities"]

    def command(self, place):
        return self.kwin_arguments(place)

    def environment(self, place):
        # KWin's own Qt runs on the Xvfb's X11: keep it off the Wayland socket it serves.
        return place.env(QT_QPA_PLATFORM="xcb")

    def run_script(self, place, text):
        """Runs a KWin script, loaded over the session bus as Plasma's own parts load theirs.
        text is a function of the script's name, which marks what the script prints to KWin's
        log; returns the name."""
        self.scripts += 1
        # A name of its own each time: a script stays loaded after its end, under its name.
        name = "nimbrel-%d" % self.scripts
        path = os.path.join(place.work, name + ".js")
        with open(path, "w") as f:
            f.write(text(name))
        reply = bus_call(place, "org.kde.KWin", "/Scripting", "org.kde.kwin.Scripting.loadScript",
                         "string:" + path, "string:" + name)
        if "int32 -1" in reply:
            raise RuntimeError("KWin did not load the script: %s" % reply.strip())
        bus_call(place, "org.kde.KWin", "/Scripting", "org.kde.kwin.Scripting.start")
        return name

    def restore(self, place, title):
        """As Plasma's task bar would: unminimises the window and makes it the active one."""
        self.run_script(place, lambda name: "for (const window of workspace.clientList()) {\n"
                                            "    if (window.caption == %s) {\n"
                                            "        window.minimized = false;\n"
                                            "        workspace.activeClient = window;\n"
                                            "    }\n"
                                            "}\n" % json.dumps(title))

    def window_geometry(self, place, title):
        """The client area (left, top, width, height) of KWin's window of that caption: a script
        prints it to KWin's log (its buffer, which KWin's title bar is not part of)."""
        name = self.run_script(place, lambda name: "for (const window of workspace.clientList()) {\n"
                                                   "    const g = window.bufferGeometry;\n"
                                                   "    if (window.caption == %s)\n"
                                                   "        print(%s + JSON.stringify([g.x, g.y, g.width, g.height]));\n"
                                                   "}\n"
                                                   "print(%s);\n" % (json.dumps(title), json.dumps(name + " window "),
                                                                      json.dumps(name + " done")))

        def printed():
            with open(self.log, errors="replace") as f:
                lines = [line.split(name + " ", 1)[1].strip() for line in f if name + " " in line]
            return lines if "done" in lines else None
        lines = wait_for("the output of KWin's script %s" % name, printed, self.process, self.log, timeout=10)
        found = [json.loads(line[len("window "):]) for line in lines if line.startswith("window ")]
        if not found:
            raise RuntimeError("KWin has no window captioned '%s'" % title)
        return tuple(int(round(value)) for value in found[0])


def listen_x_display():
    """Binds the two sockets of a free X display (the abstract one and the one in
    /tmp/.X11-unix) and its lock file, for an X server that takes them ready made.
    Returns (number, sockets, lock path)."""
    for number in range(200, 400):
        lock = "/tmp/.X%d-lock" % number
        path = "/tmp/.X11-unix/X%d" % number
        try:
            fd = os.open(lock, os.O_WRONLY | os.O_CREAT | os.O_EXCL, 0o444)
        except FileExistsError:
            continue
        os.write(fd, b"%10d\n" % os.getpid())
        os.close(fd)
        sockets = []
        try:
            abstract = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
            sockets.append(abstract)
            abstract.bind("\0" + path)
            if os.path.exists(path):
                os.unlink(path)  # a socket left by a server that is gone: its lock file is gone too
            named = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
            sockets.append(named)
            named.bind(path)
        except OSError:
            for s in sockets:
                s.close()
            os.unlink(lock)
            continue
        for s in sockets:
            s.listen(64)
            os.set_inheritable(s.fileno(), True)
        return number, sockets, lock
    raise Unavailable("no free X display number between 200 and 399")


class KWinXWayland(KWinWayland):
    """KWin on Wayland, the program an X client of KWin's XWayland."""

    name = "kwin-xwayland"
    tools = {"kwin_wayland": "kwin-wayland", "Xwayland": "xwayland"}
    wayland = False

    def missing(self):
        return super().missing() or (shutil.which("Xwayland") is None and
                                     "Xwayland is not installed (Debian package xwayland)")

    def start(self, place):
        self.number, self.sockets, self.lock = listen_x_display()
        super().start(place)

    def command(self, place):
        fds = []
        for s in self.sockets:
            fds += ["--xwayland-fd", str(s.fileno())]
        return self.kwin_arguments(place) + ["--xwayland", "--xwayland-display", ":%d" % self.number] + fds

    def spawn(self, place, args, env, **extra):
        super().spawn(place, args, env, pass_fds=[s.fileno() for s in self.sockets], **extra)

    def stop(self):
        super().stop()
        for s in self.sockets:
            s.close()
        for path in (self.lock, "/tmp/.X11-unix/X%d" % self.number):
            try:
                os.unlink(path)
            except OSError:
                pass

    def program_display(self, place):
        return ":%d" % self.number

    def window_geometry(self, place, title):
        return Desktop.window_geometry(self, place, title)  # the X window's

    def program_env(self, place):
        return {"DISPLAY": self.program_display(place)}


class Weston(QtDecorated):
    name = "weston"
    tools = {"weston": "weston"}
    centres_owned_dialogs = False
    # The desktop shell's window switch, which lists minimised windows too.
    switch_key = "super+Tab"

    def command(self, place):
        config = os.path.join(place.work, "weston.ini")
        # No input method (weston would start its on-screen keyboard), no blanking, no panel,
        # one colour behind the window, no animations: the screenshot shows the program's pixels.
        with open(config, "w") as f:
            f.write("[core]\nidle-time=0\n\n[input-method]\npath=\n\n"
                    "[shell]\npanel-position=none\nbackground-color=0xff204060\nstartup-animation=none\n"
                    "animation=none\nclose-animation=none\nfocus-animation=none\n")
        return ["weston", "--backend=x11-backend.so", "--use-pixman", "--shell=desktop-shell.so",
                "--width=%d" % OUTPUT[0], "--height=%d" % OUTPUT[1], "--socket=" + self.socket_name,
                "--idle-time=0", "--config=" + config]


DESKTOPS = {d.name: d for d in (Openbox, Xfwm4, MutterX11, MutterWayland, KWinWayland, KWinXWayland, Weston)}
