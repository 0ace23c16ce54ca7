"""A paste into the edit box from a clipboard owner that never answers (silent_clipboard).

Shared by the paste test and scripts/measure/paste_requests.py: each request the owner gets
is a wait inside Qt until it gives up on the owner, during which the program handles nothing.
"""
import os
import queue
import subprocess
import threading
import time

from xvfb import start_xvfb, stop

# The edit box in dialog units (x, y, width, height), inside a dialog of 574 x 359.
EDIT_DU = (367, 7, 88, 14)
DIALOG_DU = (574, 359)
QUIET_S = 7.0  # Qt waits 5 s for an answer: no request for this long means the paste is over


def xdotool(env, *args):
    return subprocess.run(["xdotool", *args], env=env, capture_output=True, text=True, check=True,
                          timeout=60).stdout


def click_into_edit(env, window):
    values = dict(line.split("=", 1) for line in xdotool(env, "getwindowgeometry", "--shell", window).split())
    x, y, width, height = (int(values[k]) for k in ("X", "Y", "WIDTH", "HEIGHT"))
    edit_x = x + int((EDIT_DU[0] + EDIT_DU[2] / 2) * width / DIALOG_DU[0])
    edit_y = y + int((EDIT_DU[1] + EDIT_DU[3] / 2) * height / DIALOG_DU[1])
    xdotool(env, "windowfocus", "--sync", window)
    xdotool(env, "mousemove", str(edit_x), str(edit_y), "click", "1")


def silent_paste(program, silent, pastes=1):
    """Pastes `pastes` times into the program's edit box from a silent owner, then presses Escape.

    Returns ([(seconds since the first Ctrl+V, target) of each request], the program's exit
    status after Escape, or None when it did not end within 10 s).
    """
    server, display = start_xvfb()
    env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "DISPLAY": display,
           "HOME": os.environ.get("HOME", "/tmp")}
    app = owner = None
    try:
        app = subprocess.Popen([program], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        window = xdotool(env, "search", "--sync", "--onlyvisible", "--name", "^physics simulation$").split()[0]
        click_into_edit(env, window)
        time.sleep(0.5)
        owner = subprocess.Popen([silent], env=env, stdout=subprocess.PIPE, text=True)
        if owner.stdout.readline().strip() != "ready":
            raise RuntimeError("silent_clipboard did not take the clipboard")
        lines = queue.Queue()
        threading.Thread(target=lambda: [lines.put((time.monotonic(), l.split()[-1])) for l in owner.stdout],
                         daemon=True).start()
        start = time.monotonic()
        got = []
        for _ in range(pastes):
            # xdotool returns once the server has the keys, not when the program has handled them.
            xdotool(env, "key", "--clearmodifiers", "ctrl+v")
            while True:
                try:
                    when, target = lines.get(timeout=QUIET_S)
                except queue.Empty:
                    break
                got.append((when - start, target))
        xdotool(env, "key", "Escape")
        try:
            status = app.wait(timeout=10)
        except subprocess.TimeoutExpired:
            status = None
        return got, status
    finally:
        stop(server, owner, app)
