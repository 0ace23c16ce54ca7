"""A private virtual X server for the desktop tests and measurements."""

import os
import subprocess
import time


def start_xvfb(first=91, last=190):
    """Starts Xvfb on the first free display number in [first, last); returns (process, ":N")."""
    for number in range(first, last):
        if os.path.exists("/tmp/.X11-unix/X%d" % number) or os.path.exists("/tmp/.X%d-lock" % number):
            continue
        # -noreset: between clients the server would otherwise reset and refuse connections.
        server = subprocess.Popen(["Xvfb", ":%d" % number, "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
                                   "-noreset"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        for _ in range(100):
            if os.path.exists("/tmp/.X11-unix/X%d" % number):
                return server, ":%d" % number
            if server.poll() is not None:
                break
            time.sleep(0.05)
        server.kill()
        server.wait()
    raise RuntimeError("could not start Xvfb")
