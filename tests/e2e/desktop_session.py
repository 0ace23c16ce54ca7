"""The built program on a private virtual X server, for the desktop tests.

A DesktopSession owns a work folder with an empty home in it, the server and the program's
process, and adopts whatever the program leaves running (see leftovers.py). Used in a with
block, it ends the program (if it still runs), what it left and the server whatever the
test's outcome, a failure's exit included.
"""
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import leftovers  # noqa: E402
from xvfb import start_xvfb  # noqa: E402

SKIP = 77
TITLE = "physics simulation"


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def missing_tool(*tools):
    """The first of tools that is not installed, said as a skip; None when all are there."""
    for tool in tools:
        if shutil.which(tool) is None:
            print("SKIP: %s is not installed" % tool)
            return tool
    return None


def program_env(display, home, runtime_dir):
    """A bare environment for the program, keeping the sanitizers' options of the sanitizer build."""
    env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "DISPLAY": display, "HOME": home,
           "XDG_RUNTIME_DIR": runtime_dir}
    for name in ("ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"):
        if name in os.environ:
            env[name] = os.environ[name]
    return env


def run(args, env, timeout=10):
    return subprocess.run(args, env=env, capture_output=True, text=True, timeout=timeout, check=True).stdout


class DesktopSession:
    def __init__(self, prefix):
        self.work = tempfile.mkdtemp(prefix=prefix)
        self.home = os.path.join(self.work, "home")
        os.mkdir(self.home)
        leftovers.become_subreaper()
        self.server, display = start_xvfb()
        self.env = program_env(display, self.home, self.work)
        self.app = None

    def __enter__(self):
        return self

    def __exit__(self, *_):
        if self.app is not None and self.app.poll() is None:
            self.app.kill()
            self.app.wait()
        leftovers.end(self.left_running())
        self.server.terminate()
        self.server.wait()
        return False

    def left_running(self):
        """{pid: name} of the processes the program started that still run (the server aside)."""
        return {pid: name for pid, name in leftovers.children().items()
                if pid not in (self.server.pid, self.app and self.app.pid)}

    def start(self, args, **streams):
        """Starts the program on the server; returns the id of its window once there is one."""
        self.app = subprocess.Popen(args, env=self.env, **streams)
        try:
            return run(["xdotool", "search", "--sync", "--name", "^%s$" % TITLE], self.env, timeout=15).split()[0]
        except subprocess.TimeoutExpired:
            fail("no window named '%s' appeared" % TITLE)

    def end_with_escape(self, within):
        """Presses Escape; returns the program's exit status, which must come within that many seconds."""
        run(["xdotool", "key", "--clearmodifiers", "Escape"], self.env)
        try:
            return self.app.wait(timeout=within)
        except subprocess.TimeoutExpired:
            fail("the program was still running %g s after Escape" % within)

    def passed(self):
        """Says PASS and removes the work folder, which a failure leaves for a look; returns 0."""
        print("PASS")
        shutil.rmtree(self.work, ignore_errors=True)
        return 0
