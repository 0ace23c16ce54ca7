#!/usr/bin/python3
"""The built program as a screen reader meets it: a real AT-SPI client (Debian's pyatspi).

On a private Xvfb, a private D-Bus session bus and the AT-SPI bus started for the test, the
program runs with Qt's accessibility bridge on. The client dumps the tree and checks it
(a dialog named by its caption, no unnamed filler, the trackbar named by its label, the
drawing area named, inert scroll bars not adjustable); presses OK through AT-SPI and sees
the animation on the screen and in the drawing area's description, read twice seconds
apart; moves the focus to Cancel through AT-SPI, so that Cancel is the default and OK is
not; opens the help box with F1 and reads its text from the alert, counting the
enabled/sensitive changes meanwhile; and ends the program with Enter on Cancel (status 0).

Run with Debian's /usr/bin/python3, which has pyatspi. Usage: screen_reader_test.py
<nimbrel> [--require]; exit code 77 when a tool is missing (without --require).
"""
import os
import re
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from desktop_session import SKIP, DesktopSession, fail, missing_tool, run  # noqa: E402
from desktop_test import analyse, screenshot, stage_box, window_geometry  # noqa: E402

BUS_LAUNCHER = "/usr/libexec/at-spi-bus-launcher"
DESCRIPTION = re.compile(r"^10 bodies, (\d+) inside; wind towards the "
                         r"(right|upper right|top|upper left|left|lower left|bottom|lower right)$")


def wait_for(what, probe, within=10.0):
    deadline = time.monotonic() + within
    while True:
        found = probe()
        if found:
            return found
        if time.monotonic() > deadline:
            fail("no %s within %g s" % (what, within))
        pump(0.1)


def pump(seconds):
    """Lets the client's main loop deliver events for that long."""
    from gi.repository import GLib
    context = GLib.MainContext.default()
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        while context.pending():
            context.iteration(False)
        time.sleep(0.02)


class Client:
    def __init__(self, pyatspi):
        self.pyatspi = pyatspi
        self.events = []
        pyatspi.Registry.registerEventListener(
            self.events.append, "object:state-changed:sensitive", "object:state-changed:enabled",
            "object:property-change:accessible-description")

    def app(self):
        desktop = self.pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.name == "nimbrel":
                return app
        return None

    def window(self, role):
        app = self.app()
        if app is None:
            return None
        for i in range(app.childCount):
            child = app.getChildAtIndex(i)
            if child is not None and child.getRoleName() == role:
                return child
        return None

    @staticmethod
    def children(node):
        return [node.getChildAtIndex(i) for i in range(node.childCount)]

    def states(self, node):
        node.clearCache()
        return {self.pyatspi.stateToString(s) for s in node.getState().getStates()}

    def dump(self, node, depth=0, out=None):
        out = [] if out is None else out
        interfaces = [i for i in self.pyatspi.listInterfaces(node) if i not in ("Accessible", "Component")]
        wanted = ("focused", "focusable", "sensitive", "is default", "modal")
        states = sorted(s for s in self.states(node) if s in wanted)
        out.append("%s%s %r%s %s %s" % ("  " * depth, node.getRoleName(), node.name,
                                        " (%r)" % node.description if node.description else "",
                                        ",".join(states), "/".join(interfaces)))
        for child in self.children(node):
            self.dump(child, depth + 1, out)
        return out


def find(client, dialog, role, name=None):
    for child in client.children(dialog):
        if child.getRoleName() == role and (name is None or child.name == name):
            return child
    fail("the dialog has no %s%s" % (role, "" if name is None else " named %r" % name))


def check_tree(client, dialog):
    lines = client.dump(dialog)
    print("\n".join(lines))
    if dialog.name != "physics simulation":
        fail("the dialog is named %r" % dialog.name)
    for line in lines:
        if line.strip().startswith("filler "):
            fail("a filler is in the tree: %s" % line.strip())
    find(client, dialog, "push button", "OK")
    find(client, dialog, "push button", "Cancel")
    find(client, dialog, "label", "WIND FORCE")
    slider = find(client, dialog, "slider")
    if slider.name != "WIND FORCE":
        fail("the trackbar is named %r, not by its label" % slider.name)
    stage = find(client, dialog, "canvas", "drawing area")
    if stage.description:
        fail("the drawing area is described before OK: %r" % stage.description)
    bars = [c for c in client.children(dialog) if c.getRoleName() == "scroll bar"]
    if len(bars) != 2:
        fail("%d scroll bars, not 2" % len(bars))
    for bar in bars:
        interfaces = client.pyatspi.listInterfaces(bar)
        if "Value" in interfaces:
            fail("an inert scroll bar offers a value")
        if "Action" in interfaces and bar.queryAction().nActions:
            fail("an inert scroll bar offers actions")
    return stage


def press(client, button):
    action = button.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    if "Press" not in names:
        fail("%s offers no Press: %s" % (button.name, names))
    action.doAction(names.index("Press"))


def default_states(client, dialog):
    return {name: "is default" in client.states(find(client, dialog, "push button", name)) for name in ("OK", "Cancel")}


def check_animation(session, window, client, stage, pressed):
    box = stage_box(window_geometry(window, session.env))
    _, blue, discs = analyse(screenshot(session.env, session.work, "after-ok.xwd"), box)
    print("after OK through AT-SPI: %d arrow pixels, %d disc colours" % (blue, len(discs)))
    if blue < 10 or len(discs) < 3:
        fail("no animation after OK was pressed through AT-SPI")
    first = wait_for("description of the drawing area", lambda: stage.description, within=3.0)
    pump(3.0)
    second = stage.description
    print("description: %r, 3 s later %r" % (first, second))
    for text in (first, second):
        match = DESCRIPTION.match(text)
        if not match or int(match.group(1)) > 10:
            fail("the drawing area's description reads %r" % text)
    changes = [e for e in client.events if e.type == "object:property-change:accessible-description"]
    elapsed = time.monotonic() - pressed
    print("%d description changes in the %.1f s since OK" % (len(changes), elapsed))
    # Renewed at most once a second.
    if len(changes) > int(elapsed) + 1:
        fail("%d description changes in %.1f s" % (len(changes), elapsed))


def main():
    require = "--require" in sys.argv[2:]
    program = sys.argv[1]
    import importlib.util
    if importlib.util.find_spec("pyatspi") is None:
        print("SKIP: pyatspi is not installed for %s" % sys.executable)
        return 1 if require else SKIP
    tool = missing_tool("Xvfb", "xdotool", "xwd", "dbus-daemon")
    if tool or not os.path.exists(BUS_LAUNCHER):
        if not tool:
            print("SKIP: %s is not installed" % BUS_LAUNCHER)
        return 1 if require else SKIP

    with DesktopSession("nimbrel-a11y-") as session:
        env = session.env
        bus = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address"], env=env,
                               stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        launcher = None
        try:
            env["DBUS_SESSION_BUS_ADDRESS"] = bus.stdout.readline().strip()
            launcher = subprocess.Popen([BUS_LAUNCHER, "--launch-immediately"], env=env,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            os.environ.update({k: env[k] for k in ("DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "HOME", "XDG_RUNTIME_DIR")})
            # The client finds the AT-SPI bus through the session bus it reads when it loads.
            import pyatspi
            client = Client(pyatspi)
            env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
            window = session.start([program, "--seed", "8"], stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                   text=True)
            run(["xdotool", "windowfocus", "--sync", window], env)
            dialog = wait_for("dialog in the AT-SPI tree", lambda: client.window("dialog"))
            stage = check_tree(client, dialog)
            if default_states(client, dialog) != {"OK": True, "Cancel": False}:
                fail("OK is not the only default at the start: %s" % default_states(client, dialog))

            client.events.clear()
            press(client, find(client, dialog, "push button", "OK"))
            pressed = time.monotonic()
            pump(1.0)
            check_animation(session, window, client, stage, pressed)

            cancel = find(client, dialog, "push button", "Cancel")
            cancel.queryComponent().grabFocus()
            wait_for("focus on Cancel", lambda: "focused" in client.states(cancel), within=3.0)
            defaults = default_states(client, dialog)
            print("focus moved to Cancel through AT-SPI: default %s" % defaults)
            if defaults != {"OK": False, "Cancel": True}:
                fail("with the focus on Cancel the default is %s" % defaults)

            client.events.clear()
            run(["xdotool", "key", "--clearmodifiers", "F1"], env)
            alert = wait_for("alert (the help box)", lambda: client.window("alert"), within=5.0)
            pump(0.5)
            print("\n".join(client.dump(alert)))
            labels = [c.name for c in client.children(alert) if c.getRoleName() == "label"]
            if "OK or Enter starts" not in alert.description or alert.description not in "\n".join(labels):
                fail("the help box reads %r, its labels %r" % (alert.description, labels))
            run(["xdotool", "key", "--clearmodifiers", "Return"], env)
            wait_for("help box to close", lambda: client.window("alert") is None, within=5.0)
            wait_for("focus back on Cancel", lambda: "focused" in client.states(cancel), within=3.0)
            pump(0.5)
            flood = [e for e in client.events if e.type.startswith("object:state-changed:")]
            print("enabled/sensitive changes while the help box was up: %d" % len(flood))
            if flood:
                fail("opening and closing the help box changed the state of %d controls: %s"
                     % (len(flood), sorted({"%s %r" % (e.source.getRoleName(), e.source.name) for e in flood})))

            run(["xdotool", "key", "--clearmodifiers", "Return"], env)
            try:
                code = session.app.wait(timeout=10)
            except subprocess.TimeoutExpired:
                fail("Enter with the focus on Cancel did not end the program")
            _, errors = session.app.communicate()
            if code != 0:
                fail("the program ended with %d: %s" % (code, errors))
            return session.passed()
        finally:
            for process in (launcher, bus):
                if process is not None:
                    process.terminate()
                    process.wait()


if __name__ == "__main__":
    sys.exit(main())
