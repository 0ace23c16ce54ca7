"""Servers and programs a test starts end with the test, however it ends."""

import ctypes
import signal

_PR_SET_PDEATHSIG = 1


def die_with_parent():
    """For Popen's preexec_fn: the kernel sends the child SIGTERM when the process that
    started it goes, a kill with SIGKILL included, which leaves no finally block to run."""
    ctypes.CDLL(None, use_errno=True).prctl(_PR_SET_PDEATHSIG, signal.SIGTERM)
