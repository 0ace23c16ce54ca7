"""A private virtual X server for the desktop tests and measurements."""

import os
import subprocess

from parent_death import die_with_parent


def start_xvfb(size=(1280, 1024), fbdir=None):
    """Starts Xvfb on a display number it picks itself; returns (process, ":N").

    -displayfd lets the server take the first free number and say which, so tests that
    start servers at the same time never share one. With fbdir the screen's memory is the
    file Xvfb_screen0 there, an X window dump that shows what the screen shows.
    """
    read_end, write_end = os.pipe()
    # -noreset: between clients the server would otherwise reset and refuse connections.
    options = ["-fbdir", fbdir] if fbdir else []
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "%dx%dx24" % size,
                               "-nolisten", "tcp", "-noreset"] + options, stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL, pass_fds=(write_end,), preexec_fn=die_with_parent)
    os.close(write_end)
    with os.fdopen(read_end) as announced:
        number = announced.readline().strip()
    if not number.isdigit():
        server.kill()
        server.wait()
        raise RuntimeError("could not start Xvfb")
    return server, ":" + number


def stop(server, *clients):
    """Kills the clients still running (None stands for one never started), then ends the server."""
    for process in clients:
        if process is not None and process.poll() is None:
            process.kill()
            process.wait()
    server.terminate()
    server.wait()
