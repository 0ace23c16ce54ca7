"""What the tests of the real program on its command line share: checks that go on after a
failure and count it, and the environment of a run without a display of any kind."""
import os

_FAILURES = []


def check(condition, what):
    print("%s %s" % ("ok  " if condition else "FAIL", what))
    if not condition:
        _FAILURES.append(what)
    return condition


def finish():
    """The test's exit status: 1 when any check failed."""
    print("%d failure(s)" % len(_FAILURES))
    return 1 if _FAILURES else 0


def without_display():
    """This process's environment without DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM."""
    return {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
