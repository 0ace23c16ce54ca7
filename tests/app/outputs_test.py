#!/usr/bin/env python3
"""The real program's outputs probed as a careless and as a hostile user would: links and
files planted under a frame's name, outputs that are devices, pipes or descriptors' names,
files owned by another user in a folder anyone can write to, replaced files that must keep
their permissions and links, long names, outputs that overlap, a full disk, and runs ended
by a signal, which must leave nothing of theirs behind.

The hostile user is a second uid that owns nothing else (a child process that drops to it);
its cases are skipped, with the reason, where the test cannot switch uid. Usage:
outputs_test.py <path to nimbrel>
"""
import os
import signal
import stat
import subprocess
import sys
import tempfile
import threading
import time

from checks import check, finish, without_display

PROGRAM = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build/app/nimbrel")
OTHER_UID = OTHER_GID = 54321  # a user that owns nothing on the machine
FOREVER = "4294967295"  # the most ticks allowed: a run that ends only when stopped


def skip(what, why):
    print("skip %s: %s" % (what, why))


def run(*args, **kwargs):
    if "stdout" not in kwargs and "stderr" not in kwargs:
        kwargs.setdefault("capture_output", True)
    try:
        return subprocess.run([PROGRAM] + list(args), env=without_display(), timeout=60, **kwargs)
    except subprocess.TimeoutExpired:  # a run that hangs fails its case, not the test
        return subprocess.CompletedProcess(args, None, b"", b"timed out after 60 s")


def start(*args, **kwargs):
    return subprocess.Popen([PROGRAM] + list(args), env=without_display(), stdout=subprocess.DEVNULL,
                            stderr=subprocess.PIPE, **kwargs)


def as_other_user():
    os.setgroups([])
    os.setgid(OTHER_GID)
    os.setuid(OTHER_UID)


def can_switch_user():
    if os.geteuid() != 0:
        return "not root: cannot switch to a second uid"
    r = subprocess.run(["true"], preexec_fn=as_other_user)
    if r.returncode != 0:
        return "switching uid failed"
    r = subprocess.run([PROGRAM, "--version"], preexec_fn=as_other_user, capture_output=True)
    if r.returncode != 0:
        return "the second uid cannot run %s" % PROGRAM
    return None


def as_other(action):
    """Runs `action` in a child process as the second user."""
    pid = os.fork()
    if pid == 0:
        try:
            as_other_user()
            action()
            os._exit(0)
        except BaseException as e:  # noqa: B902 - report anything, then end the child
            print("other user: %r" % e)
            os._exit(1)
    _, status = os.waitpid(pid, 0)
    return os.waitstatus_to_exitcode(status) == 0


def leftovers(folder):
    """Hidden files (temporaries) anywhere under the folder."""
    found = []
    for root, dirs, files in os.walk(folder):
        found += [os.path.join(root, n) for n in files + dirs if n.startswith(".")]
    return found


def wait_for(condition, seconds=30):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        if condition():
            return True
        time.sleep(0.01)
    return False


def one_line(r):
    lines = r.stderr.decode(errors="replace").splitlines()
    return lines[0] if len(lines) == 1 else repr(r.stderr)


# --- Frames cannot be written through what another user plants -------------------------

def test_frames_meet_planted_names(tmp, other):
    what = "frames: names planted during the run"
    if other:
        return skip(what, other)
    secret = os.path.join(tmp, "secret")
    with open(secret, "w") as f:
        f.write("root's own\n")
    os.chmod(secret, 0o600)
    for kind in ["link", "file"]:
        frames = os.path.join(tmp, "shared-frames-" + kind)
        os.mkdir(frames)
        os.chmod(frames, 0o777)  # anyone may put files in it
        planted = ["frame-%06d.png" % n for n in range(300, 5000, 7)]
        p = start("--headless", "--seed", "8", "--ticks", "6000", "--frames", frames)
        wait_for(lambda: os.path.exists(os.path.join(frames, "frame-000001.png")))

        def plant():
            for name in planted:
                path = os.path.join(frames, name)
                if kind == "link":
                    os.symlink(secret, path)
                else:
                    with open(path, "w") as f:
                        f.write("someone else's\n")
        as_other(plant)
        err = p.communicate(timeout=120)[1].decode()
        check(p.returncode == 1 and "was made by something else" in err and frames in err,
              "%s (%s): status %s, %r" % (what, kind, p.returncode, err))
        check(open(secret, "rb").read() == b"root's own\n" and stat.S_IMODE(os.stat(secret).st_mode) == 0o600,
              "%s (%s): the file a link points to is untouched" % (what, kind))
        left = sorted(os.listdir(frames))
        check(set(left) <= set(planted) and left,
              "%s (%s): the run's own frames are gone, the planted names stay: %s" % (what, kind, left[:3]))


# --- Outputs that are not plain files ----------------------------------------------------

def test_outputs_written_in_place(tmp):
    trace = run("--headless", "--seed", "8", "--ticks", "3", "--trace", "-").stdout
    log = os.path.join(tmp, "app.log")
    for name, args, kwargs in [
        ("/dev/stdout >> log", lambda f: ["/dev/stdout"], lambda f: {"stdout": f}),
        ("/dev/stderr 2>> log", lambda f: ["/dev/stderr"], lambda f: {"stderr": f}),
        ("/dev/fd/1 >> log", lambda f: ["/dev/fd/1"], lambda f: {"stdout": f}),
        ("/proc/self/fd/N N>> log", lambda f: ["/proc/self/fd/%d" % f.fileno()],
         lambda f: {"pass_fds": (f.fileno(),)}),
    ]:
        with open(log, "w") as f:
            f.write("old line\n")
        with open(log, "a") as f:
            r = subprocess.run([PROGRAM, "--headless", "--seed", "8", "--ticks", "3", "--trace"] + args(f),
                               env=without_display(), timeout=60, **{"stdout": subprocess.DEVNULL, "stderr": subprocess.DEVNULL, **kwargs(f)})
        check(r.returncode == 0 and open(log, "rb").read() == b"old line\n" + trace,
              "%s: the log keeps its lines, the trace comes after them (status %s)" % (name, r.returncode))
        check(os.listdir(tmp).count("app.log") == 1 and not leftovers(tmp), "%s: no temporary left" % name)

    fifo = os.path.join(tmp, "pipe")
    os.mkfifo(fifo)
    r = run("--headless", "--ticks", "3", "--trace", fifo)
    check(r.returncode == 1 and "'%s': it is a named pipe that nobody reads" % fifo in one_line(r),
          "a named pipe without a reader is refused at once: %s %s" % (r.returncode, one_line(r)))
    got = []
    reader = threading.Thread(target=lambda: got.append(open(fifo, "rb").read()))
    reader.start()
    wait_for(lambda: False, 0.2)  # let the reader open its end
    r = run("--headless", "--seed", "8", "--ticks", "3", "--trace", fifo)
    reader.join(30)
    check(r.returncode == 0 and got == [trace], "a named pipe with a reader gets the trace in place")
    check(stat.S_ISFIFO(os.stat(fifo).st_mode), "... and is still a pipe")
    r = run("--headless", "--ticks", "3", "--png", "/dev/null", "--trace", "/dev/null")
    check(r.returncode == 0 and stat.S_ISCHR(os.stat("/dev/null").st_mode), "/dev/null takes two outputs")


# --- Another user's entries in a folder anyone can write to ------------------------------

def test_shared_folder(tmp, other):
    what = "a folder anyone can write to"
    shared = os.path.join(tmp, "shared")
    os.mkdir(shared)
    os.chmod(shared, 0o1777)
    secret = os.path.join(tmp, "secret-2")
    with open(secret, "w") as f:
        f.write("root's own\n")
    os.chmod(secret, 0o600)
    mine = os.path.join(shared, "mine.csv")
    open(mine, "w").close()
    r = run("--headless", "--ticks", "3", "--trace", mine)
    check(r.returncode == 0 and open(mine).read().startswith("tick,"), "%s: my own file there is replaced" % what)
    if other:
        return skip(what + ": another user's entries", other)

    def plant():
        with open(os.path.join(shared, "file.png"), "w") as f:
            f.write("someone else's\n")
        os.mkfifo(os.path.join(shared, "pipe.png"))
        os.symlink(secret, os.path.join(shared, "link.png"))
        os.mkdir(os.path.join(shared, "frames"))
    check(as_other(plant), "%s: the other user planted a file, a pipe, a link and a folder" % what)
    for name, option, why in [("file.png", "--png", "it belongs to another user"),
                              ("pipe.png", "--png", "it belongs to another user"),
                              ("link.png", "--png", "it is a link that belongs to another user"),
                              ("frames", "--frames", "it belongs to another user")]:
        path = os.path.join(shared, name)
        if name == "pipe.png":  # with a reader of the other user's, the pipe would take the picture
            reader = subprocess.Popen(["cat", path], stdout=subprocess.DEVNULL, preexec_fn=as_other_user)
            wait_for(lambda: False, 0.2)
        r = run("--headless", "--ticks", "3", option, path)
        if name == "pipe.png":
            reader.kill()
            reader.wait()
        check(r.returncode == 1 and why in one_line(r) and path in one_line(r),
              "%s: %s is refused: %s" % (what, name, one_line(r)))
    check(open(os.path.join(shared, "file.png"), "rb").read() == b"someone else's\n" and
          open(secret, "rb").read() == b"root's own\n" and stat.S_IMODE(os.stat(secret).st_mode) == 0o600,
          "%s: nothing was written" % what)
    check(not leftovers(shared), "%s: no temporary left: %s" % (what, leftovers(shared)))


# --- Replacing a file --------------------------------------------------------------------

def test_replacing_a_file(tmp, other):
    folder = os.path.join(tmp, "replace")
    os.mkdir(folder)
    private = os.path.join(folder, "private.png")
    open(private, "w").close()
    os.chmod(private, 0o600)
    r = run("--headless", "--ticks", "3", "--png", private)
    check(r.returncode == 0 and stat.S_IMODE(os.stat(private).st_mode) == 0o600
          and open(private, "rb").read(4) == b"\x89PNG", "a mode-600 file stays 600")

    first, second = os.path.join(folder, "first.csv"), os.path.join(folder, "second.csv")
    open(first, "w").write("old\n")
    os.link(first, second)
    r = run("--headless", "--seed", "8", "--ticks", "3", "--trace", first)
    check(r.returncode == 0 and os.path.samefile(first, second) and open(second).read().startswith("tick,"),
          "a file with two names: both show the new trace, still one file")

    for size, ok in [(255, True), (248, True), (256, False)]:
        name = os.path.join(folder, "n" * (size - 4) + ".png")
        r = run("--headless", "--ticks", "3", "--png", name)
        if ok:
            check(r.returncode == 0 and os.path.exists(name), "a name of %d bytes: written" % size)
        else:
            check(r.returncode == 1 and "File name too long" in one_line(r), "a name of %d bytes: %s" % (size,
                                                                                                 one_line(r)))
    check(not leftovers(folder), "no temporary left: %s" % leftovers(folder))

    if other:
        return skip("a read-only file of the user's own", other)
    theirs = os.path.join(tmp, "theirs")
    os.mkdir(theirs)
    os.chown(theirs, OTHER_UID, OTHER_GID)
    readonly = os.path.join(theirs, "readonly.png")
    open(readonly, "w").write("keep me\n")
    os.chown(readonly, OTHER_UID, OTHER_GID)
    os.chmod(readonly, 0o444)
    r = run("--headless", "--ticks", "3", "--png", readonly, preexec_fn=as_other_user)
    check(r.returncode == 1 and "'%s': Permission denied" % readonly in one_line(r),
          "a read-only file is refused, as the shell refuses it: %s" % one_line(r))
    check(open(readonly, "rb").read() == b"keep me\n" and stat.S_IMODE(os.stat(readonly).st_mode) == 0o444
          and not leftovers(theirs), "... and stays as it was")


# --- Outputs that overlap ----------------------------------------------------------------

def test_overlapping_outputs(tmp):
    folder = os.path.join(tmp, "overlap")
    os.makedirs(os.path.join(folder, "frames"))
    os.symlink("t1.csv", os.path.join(folder, "link.csv"))
    open(os.path.join(folder, "h1.csv"), "w").close()
    os.link(os.path.join(folder, "h1.csv"), os.path.join(folder, "h2.csv"))
    j = lambda name: os.path.join(folder, name)  # noqa: E731
    for what, args, message in [
        ("one name twice", ["--trace", j("t1.csv"), "--png", j("t1.csv")],
         "'--trace' and '--png' name the same file: '%s'" % j("t1.csv")),
        ("a name and a link to it", ["--png", j("t1.csv"), "--gif", j("link.csv")],
         "'--png' and '--gif' name the same file"),
        ("two names of one file", ["--trace", j("h1.csv"), "--gif", j("h2.csv")],
         "'--trace' and '--gif' name the same file"),
        ("the same file by another path", ["--trace", j("t1.csv"), "--png", folder + "/frames/../t1.csv"],
         "'--trace' and '--png' name the same file"),
        ("both on standard output", ["--png", "-", "--trace", "-"],
         "'--trace' and '--png' both write to standard output"),
        ("a PNG inside an empty frames folder", ["--frames", j("frames"), "--png", j("frames/last.png")],
         "the file of '--png' ('%s') is inside the folder of '--frames'" % j("frames/last.png")),
        ("a GIF inside a frames folder to be made", ["--frames", j("new/f"), "--gif", j("new/f/sub/x.gif")],
         "the file of '--gif'"),
    ]:
        r = run("--headless", "--ticks", "3", *args)
        lines = r.stderr.decode().splitlines()
        check(r.returncode == 2 and len(lines) == 2 and message in lines[0] and lines[1].startswith("Try "),
              "%s: status %s, %r" % (what, r.returncode, r.stderr))
    check(sorted(os.listdir(folder)) == ["frames", "h1.csv", "h2.csv", "link.csv"]
          and os.listdir(j("frames")) == [], "nothing was made: %s" % sorted(os.listdir(folder)))
    with open(j("out.csv"), "w") as out:
        r = run("--headless", "--ticks", "3", "--trace", "-", "--png", "/dev/stdout", stdout=out, stderr=subprocess.PIPE)
    check(r.returncode == 2 and "'--trace' and '--png' name the same file" in r.stderr.decode(),
          "'-' and /dev/stdout are one file: %r" % r.stderr)


# --- A full disk -------------------------------------------------------------------------

def test_full_disk(tmp):
    what = "a trace on a full 2 MB disk"
    small = os.path.join(tmp, "small")
    os.mkdir(small)
    if os.geteuid() != 0 or subprocess.run(["mount", "-t", "tmpfs", "-o", "size=2m", "tmpfs", small],
                                           capture_output=True).returncode != 0:
        return skip(what, "cannot mount a tmpfs (needs root)")
    try:
        r = run("--headless", "--ticks", FOREVER, "--trace", os.path.join(small, "t.csv"), "--frames",
                os.path.join(small, "f"))
        check(r.returncode == 1 and one_line(r).startswith("nimbrel: cannot write '%s/" % small)
              and one_line(r).endswith(": No space left on device"),
              "%s: the run stops at the first failed write: %s %s" % (what, r.returncode, one_line(r)))
        check(os.listdir(small) == [], "%s: nothing left: %s" % (what, os.listdir(small)))
    finally:
        subprocess.run(["umount", small])

    for name, args in [("--version", ["--version"]), ("-h", ["-h"])]:
        with open("/dev/full", "w") as full:
            r = run(*args, stdout=full, stderr=subprocess.PIPE)
        check(r.returncode == 1 and r.stderr == b"nimbrel: write error: No space left on device\n",
              "%s to a full disk: %s %r" % (name, r.returncode, r.stderr))
        r = subprocess.run(["sh", "-c", 'exec "$0" "$1" >&-', PROGRAM, args[0]], capture_output=True,
                           env=without_display())
        check(r.returncode == 1 and r.stderr == b"nimbrel: write error: Bad file descriptor\n",
              "%s to a closed standard output: %s %r" % (name, r.returncode, r.stderr))


# --- Runs ended by a signal --------------------------------------------------------------

def test_signals(tmp):
    for sig in [signal.SIGINT, signal.SIGTERM, signal.SIGHUP]:
        folder = os.path.join(tmp, "signal-%d" % sig)
        os.mkdir(folder)
        p = start("--headless", "--ticks", FOREVER, "--trace", os.path.join(folder, "t.csv"), "--png",
                  os.path.join(folder, "p.png"), "--gif", os.path.join(folder, "g.gif"), "--frames",
                  os.path.join(folder, "a", "b", "c"))
        started = wait_for(lambda: os.path.exists(os.path.join(folder, "a/b/c/frame-000020.png")))
        hidden = len(leftovers(folder))
        p.send_signal(sig)
        p.wait(60)
        check(started and hidden == 3, "%s: the run had frames and three temporaries" % sig.name)
        check(p.returncode == -sig and os.listdir(folder) == [],
              "%s: ends by the signal (%s) and leaves nothing: %s" % (sig.name, p.returncode, os.listdir(folder)))

    folder = os.path.join(tmp, "pipe-closed")
    os.mkdir(folder)
    p = subprocess.Popen([PROGRAM, "--headless", "--ticks", FOREVER, "--trace", "-", "--png",
                          os.path.join(folder, "p.png"), "--frames", os.path.join(folder, "f")],
                         env=without_display(), stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    p.stdout.readline()
    wait_for(lambda: os.path.exists(os.path.join(folder, "f", "frame-000002.png")))
    p.stdout.close()  # as `| head -1` does
    p.wait(60)
    check(p.returncode == -signal.SIGPIPE and os.listdir(folder) == [],
          "SIGPIPE: ends by it (%s) and leaves nothing: %s" % (p.returncode, os.listdir(folder)))

    folder = os.path.join(tmp, "too-large")
    os.mkdir(folder)
    r = run("--headless", "--ticks", FOREVER, "--trace", os.path.join(folder, "t.csv"), "--frames",
            os.path.join(folder, "f"), preexec_fn=lambda: __import__("resource").setrlimit(
                __import__("resource").RLIMIT_FSIZE, (200000, 200000)))
    check(r.returncode == -signal.SIGXFSZ and os.listdir(folder) == [],
          "SIGXFSZ (ulimit -f): ends by it (%s) and leaves nothing: %s" % (r.returncode, os.listdir(folder)))

    # A signal ignored when the program starts (nohup, a shell's background job) stays ignored.
    folder = os.path.join(tmp, "ignored")
    os.mkdir(folder)
    p = start("--headless", "--ticks", FOREVER, "--frames", os.path.join(folder, "f"),
              preexec_fn=lambda: signal.signal(signal.SIGINT, signal.SIG_IGN))
    wait_for(lambda: os.path.exists(os.path.join(folder, "f", "frame-000002.png")))
    p.send_signal(signal.SIGINT)
    check(not wait_for(lambda: p.poll() is not None, 1), "an ignored SIGINT does not end the run")
    p.terminate()
    p.wait(60)
    check(p.returncode == -signal.SIGTERM and os.listdir(folder) == [], "... SIGTERM does, and cleans up")


def main():
    other = can_switch_user()
    with tempfile.TemporaryDirectory() as tmp:
        os.chmod(tmp, 0o755)  # the second user may look in, not write
        test_frames_meet_planted_names(tmp, other)
        test_outputs_written_in_place(tmp)
        test_shared_folder(tmp, other)
        test_replacing_a_file(tmp, other)
        test_overlapping_outputs(tmp)
        test_full_disk(tmp)
        test_signals(tmp)
    return finish()


if __name__ == "__main__":
    sys.exit(main())
