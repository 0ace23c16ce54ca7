"""Processes that a program under test leaves running after it ends.

A daemon forks and its parent exits, so it is reparented away from the test. After
become_subreaper() the test process is where every orphan of its descendants lands
(Linux's PR_SET_CHILD_SUBREAPER), so what it started, however deep, stays findable.
"""
import ctypes
import os
import signal

_PR_SET_CHILD_SUBREAPER = 36


def become_subreaper():
    libc = ctypes.CDLL(None, use_errno=True)
    if libc.prctl(_PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0) != 0:
        raise OSError(ctypes.get_errno(), "prctl(PR_SET_CHILD_SUBREAPER)")


def _stat(pid):
    with open("/proc/%d/stat" % pid) as f:
        text = f.read()
    # The name is in parentheses and may hold spaces: the fields after it are split.
    name = text[text.index("(") + 1:text.rindex(")")]
    fields = text[text.rindex(")") + 2:].split()
    return name, int(fields[1]), fields[0]


def children(of=None):
    """{pid: name} of the live (not zombie) children of a process, this one by default."""
    of = os.getpid() if of is None else of
    found = {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            name, parent, state = _stat(int(entry))
        except (OSError, ValueError):
            continue
        if parent == of and state != "Z":
            found[int(entry)] = name
    return found


def end(pids):
    """Ends the given children of this process (those it adopted included) and reaps them."""
    for pid in pids:
        try:
            os.kill(pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
    for pid in pids:
        try:
            os.waitpid(pid, 0)
        except ChildProcessError:
            pass
