#!/usr/bin/env python3
"""The real program on its command line, without a display: answers to --help and
--version, errors for a bad command line, and headless runs checked from their trace,
PNG and frames; outputs that cannot be written leave nothing behind.

Usage: headless_test.py <path to nimbrel>
"""
import hashlib
import os
import pty
import re
import signal
import struct
import subprocess
import sys
import tempfile
import zlib

from checks import check, finish, without_display

PROGRAM = sys.argv[1] if len(sys.argv) > 1 else "build/app/nimbrel"
WIDTH, HEIGHT = 825, 483
# The wind soon blows most bodies out of the drawing area; with this seed all ten are
# still inside it after 20 ticks.
SEED = 8


def run(*args):
    # No display of any kind: a headless run needs none.
    return subprocess.run([PROGRAM] + list(args), env=without_display(), capture_output=True, timeout=120)


def f32(x):
    return struct.unpack("<f", struct.pack("<f", x))[0]


def read_png(path):
    """(width, height, rows of (r, g, b) tuples) of an 8-bit RGB, RGBA or palette PNG."""
    data = open(path, "rb").read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", path
    pos, idat, header, palette = 8, b"", None, None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"PLTE":
            palette = [tuple(body[i:i + 3]) for i in range(0, len(body), 3)]
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    width, height, depth, colour, _, _, interlace = header
    assert depth == 8 and colour in (2, 3, 6) and interlace == 0, header
    bpp = {2: 3, 3: 1, 6: 4}[colour]
    raw = zlib.decompress(idat)
    stride = width * bpp
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b = previous[i]
            c = previous[i - bpp] if i >= bpp else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        if colour == 3:
            rows.append([palette[v] for v in line])
        else:
            rows.append([tuple(line[x * bpp:x * bpp + 3]) for x in range(width)])
        previous = line
    return width, height, rows


def lzw_decode(raw, min_size, count):
    """The indexes of one GIF image from its LZW bytes."""
    clear, end = 1 << min_size, (1 << min_size) + 1
    size, table, out, prev, bit = min_size + 1, [bytes([i]) for i in range(clear)] + [b"", b""], bytearray(), None, 0
    while bit + size <= len(raw) * 8:
        code = (int.from_bytes(raw[bit // 8:bit // 8 + 3], "little") >> (bit % 8)) & ((1 << size) - 1)
        bit += size
        if code == clear:
            size, table, prev = min_size + 1, table[:clear + 2], None
            continue
        if code == end:
            break
        if code < len(table):
            entry = table[code]
            if prev is not None:
                table.append(prev + entry[:1])
        else:
            entry = prev + prev[:1]
            table.append(entry)
        out += entry
        prev = entry
        if len(table) == 1 << size and size < 12:
            size += 1
    return out[:count]


def read_gif(path):
    """(width, height, composed frames as rows of (r, g, b), delays, loops) of a GIF whose
    images each have a palette of their own and leave the picture in place."""
    data = open(path, "rb").read()
    assert data[:6] == b"GIF89a", path
    width, height, flags = struct.unpack("<HHB", data[6:11])
    assert not flags & 0x80, "no global palette"
    pos, canvas, frames, delays, control, loops = 13, [[None] * width for _ in range(height)], [], [], None, False

    def blocks():
        nonlocal pos
        out = []
        while data[pos]:
            out.append(data[pos + 1:pos + 1 + data[pos]])
            pos += 1 + data[pos]
        pos += 1
        return out

    while data[pos] != 0x3B:
        kind = data[pos]
        pos += 1
        if kind == 0x21:
            label = data[pos]
            pos += 1
            found = blocks()
            if label == 0xF9:
                control = found[0]
            elif label == 0xFF and found[0] == b"NETSCAPE2.0":
                loops = found[1] == b"\x01\x00\x00"
            continue
        assert kind == 0x2C, "image %d: block 0x%02x" % (len(frames), kind)
        left, top, w, h, f = struct.unpack("<HHHHB", data[pos:pos + 9])
        pos += 9
        assert f & 0x80 and not f & 0x40, "a palette of its own, not interlaced"
        n = 2 << (f & 7)
        palette = [tuple(data[pos + 3 * i:pos + 3 * i + 3]) for i in range(n)]
        pos += 3 * n
        min_size = data[pos]
        pos += 1
        indexes = lzw_decode(b"".join(blocks()), min_size, w * h)
        assert (control[0] >> 2) & 7 == 1, "disposal: leave in place"
        transparent = control[3] if control[0] & 1 else None
        delays.append(struct.unpack("<H", control[1:3])[0])
        for y in range(h):
            row = canvas[top + y]
            for x, index in enumerate(indexes[y * w:(y + 1) * w]):
                if index != transparent:
                    row[left + x] = palette[index]
        frames.append([list(row) for row in canvas])
    return width, height, frames, delays, loops


def read_trace(text):
    lines = text.splitlines()
    rows = []
    for line in lines[1:]:
        f = line.split(",")
        rows.append({
            "tick": int(f[0]), "time": int(f[1]), "body": int(f[2]),
            "x": f32(float(f[3])), "y": f32(float(f[4])), "vx": f32(float(f[5])), "vy": f32(float(f[6])),
            "fx": f32(float(f[7])), "fy": f32(float(f[8])), "radius": f32(float(f[9])), "mass": f32(float(f[10])),
            "colour": f[11], "gx": f32(float(f[12])), "gy": f32(float(f[13])),
        })
    return lines[0], rows


def listing(folder):
    return sorted(os.listdir(folder))


def test_answers_and_usage_errors():
    r = run("--help")
    check(r.returncode == 0 and r.stdout.startswith(b"Usage: nimbrel") and r.stderr == b"", "--help: usage, status 0")
    r = run("--version")
    check(r.returncode == 0 and r.stdout == b"nimbrel 1.0.0.1\n", "--version: %r" % r.stdout)
    for args, named in [(["--headless", "--bogus"], "'--bogus'"),
                        (["--headless", "--seed", "-1"], "'-1'"),
                        (["--headless", "--ticks", "0"], "'0'"),
                        (["--headless", "--ticks", "5", "--seconds", "1"], "'--seconds' and '--ticks'")]:
        r = run(*args)
        lines = r.stderr.decode().splitlines()
        check(r.returncode == 2 and r.stdout == b"" and len(lines) == 2 and named in lines[0]
              and lines[0].startswith("nimbrel: ") and lines[1] == "Try 'nimbrel --help' for more information.",
              "%s: status %d, stderr %r" % (" ".join(args), r.returncode, r.stderr))


def headless(folder, seed, *extra):
    os.makedirs(folder)
    r = run("--headless", "--seed", str(seed), "--ticks", "20", "--trace", os.path.join(folder, "trace.csv"),
            "--png", os.path.join(folder, "last.png"), "--frames", os.path.join(folder, "frames"),
            "--gif", os.path.join(folder, "run.gif"), *extra)
    check(r.returncode == 0 and r.stderr == b"", "headless run, seed %d: status %d %r" % (seed, r.returncode, r.stderr))
    return r


def test_a_run_of_twenty_ticks(tmp):
    first = os.path.join(tmp, "first")
    headless(first, SEED)
    header, rows = read_trace(open(os.path.join(first, "trace.csv")).read())
    check(header == "tick,time_ms,body,x,y,vx,vy,fx,fy,radius,mass,colour,gust_dx,gust_dy", "trace header")
    check(len(rows) == 21 * 10, "rows for ticks 0 to 20, ten bodies each: %d" % len(rows))
    by_tick = {}
    for row in rows:
        by_tick.setdefault(row["tick"], []).append(row)
    check(all(r["time"] == 100 * r["tick"] for r in rows), "time_ms is 100 ms a tick from OK")
    start = by_tick[0]
    check([r["body"] for r in start] == list(range(10)), "bodies 0 to 9 in order")
    check(all(10 <= r["radius"] <= 19 and 350 <= r["mass"] <= 369 and 0 <= r["x"] <= 399 and 0 <= r["y"] <= 199
              and r["vx"] == f32(2.45) and r["vy"] == f32(3.45) and r["fx"] == 0 and r["fy"] == 0 for r in start),
          "start values as the gust body draws them")

    # Every tick, the first one included, is one step of exactly 1.0: v += f, x += v, in float.
    steps_ok = True
    for tick in range(1, 21):
        for before, after in zip(by_tick[tick - 1], by_tick[tick]):
            vx, vy = f32(before["vx"] + after["fx"]), f32(before["vy"] + after["fy"])
            steps_ok &= after["vx"] == vx and after["vy"] == vy
            steps_ok &= after["x"] == f32(before["x"] + vx) and after["y"] == f32(before["y"] + vy)
            steps_ok &= (after["radius"], after["mass"], after["colour"]) == (before["radius"], before["mass"],
                                                                            before["colour"])
    check(steps_ok, "each tick: v1 = v0 + f*1.0 and x1 = x0 + v1*1.0 in float, body by body")
    first_tick = by_tick[1][0]
    check(first_tick["fx"] != 0 and first_tick["x"] != start[0]["x"], "the first tick moved body 0")

    # The PNG: the drawing area after tick 20, each disc in its colour.
    width, height, pixels = read_png(os.path.join(first, "last.png"))
    check((width, height) == (WIDTH, HEIGHT), "PNG is the drawing area, %dx%d" % (width, height))
    last = by_tick[20]
    inside = [b for b in last if b["radius"] <= b["x"] < WIDTH - b["radius"] and b["radius"] <= b["y"] < HEIGHT - b["radius"]]
    check(len(inside) == 10, "all ten discs inside the drawing area at tick 20: %d" % len(inside))
    seen, hidden = 0, 0
    for i, body in enumerate(last):
        colour = tuple(int(body["colour"][k:k + 2], 16) for k in (1, 3, 5))
        covered = any(later["radius"] >= body["radius"] + ((later["x"] - body["x"]) ** 2 +
                                                          (later["y"] - body["y"]) ** 2) ** 0.5
                      for later in last[i + 1:])
        if covered:
            hidden += 1
            continue
        r = int(body["radius"])
        found = sum(1 for y in range(max(0, int(body["y"]) - r), min(height, int(body["y"]) + r + 1))
                    for x in range(max(0, int(body["x"]) - r), min(width, int(body["x"]) + r + 1))
                    if pixels[y][x] == colour)
        seen += found > 0
    check(seen + hidden == 10 and seen >= 8, "the discs' colours at their positions in the PNG: %d of 10, %d covered"
          % (seen, hidden))
    background = pixels[HEIGHT - 2][WIDTH - 2]
    check(background not in [tuple(int(b["colour"][k:k + 2], 16) for k in (1, 3, 5)) for b in last],
          "the far corner is background")

    frames = listing(os.path.join(first, "frames"))
    check(frames == ["frame-%06d.png" % n for n in range(1, 21)], "frames 1 to 20: %s" % frames[:3])
    check(read_png(os.path.join(first, "frames", "frame-000020.png"))[2] == pixels, "the last frame is the PNG")
    check(listing(first) == ["frames", "last.png", "run.gif", "trace.csv"], "no temporary file left: %s" % listing(first))

    # The GIF: a frame per tick, each the drawing area after it, 100 ms each, looping.
    width, height, gif_frames, delays, loops = read_gif(os.path.join(first, "run.gif"))
    check((width, height) == (WIDTH, HEIGHT) and loops, "GIF is the drawing area, looping: %dx%d" % (width, height))
    check(delays == [10] * 20, "20 GIF frames of 10 hundredths: %s" % delays)
    same_frames = [n for n in range(1, 21) if n <= len(gif_frames) and
                   gif_frames[n - 1] == read_png(os.path.join(first, "frames", "frame-%06d.png" % n))[2]]
    check(same_frames == list(range(1, 21)), "each GIF frame is the PNG frame of its tick: %s" % same_frames)

    # The same seed again: the same bytes; another seed: other bodies.
    second = os.path.join(tmp, "second")
    headless(second, SEED)
    same = all(open(os.path.join(first, name), "rb").read() == open(os.path.join(second, name), "rb").read()
               for name in ["trace.csv", "last.png", "run.gif"] + [os.path.join("frames", f) for f in frames])
    check(same, "a second run with the same seed gives identical trace, PNG, GIF and frames")
    r = run("--headless", "--seed", str(SEED), "--ticks", "20", "--trace", "-")
    check(r.stdout == open(os.path.join(first, "trace.csv"), "rb").read(), "--trace - writes the same to stdout")
    other = os.path.join(tmp, "other")
    headless(other, SEED + 1)
    check(open(os.path.join(other, "trace.csv"), "rb").read() != open(os.path.join(first, "trace.csv"), "rb").read(),
          "another seed, another trace")


def test_outputs_that_cannot_be_written(tmp):
    folder = os.path.join(tmp, "errors")
    os.makedirs(folder)
    good_png = os.path.join(folder, "good.png")
    for what, args, needle in [
        ("a trace in a missing folder", ["--trace", os.path.join(folder, "missing", "t.csv"), "--png", good_png],
         os.path.join(folder, "missing", "t.csv") + "': No such file or directory"),
        ("a PNG under a file", ["--png", "/etc/hostname/x.png", "--trace", os.path.join(folder, "t.csv")],
         "'/etc/hostname/x.png': Not a directory"),
        ("a trace that is a folder", ["--trace", folder], "'%s': Is a directory" % folder),
    ]:
        r = run("--headless", "--ticks", "3", *args)
        lines = r.stderr.decode().splitlines()
        check(r.returncode == 1 and len(lines) == 1 and needle in lines[0],
              "%s: status %d, stderr %r" % (what, r.returncode, r.stderr))
        check(listing(folder) == [], "%s: nothing left behind: %s" % (what, listing(folder)))

    frames = os.path.join(folder, "frames")
    os.makedirs(frames)
    open(os.path.join(frames, "keep.txt"), "w").write("mine\n")
    r = run("--headless", "--ticks", "3", "--frames", frames, "--png", good_png)
    lines = r.stderr.decode().splitlines()
    check(r.returncode == 1 and len(lines) == 1 and frames in lines[0] and "not empty" in lines[0],
          "a frames folder that is not empty: status %d, stderr %r" % (r.returncode, r.stderr))
    check(listing(frames) == ["keep.txt"] and open(os.path.join(frames, "keep.txt")).read() == "mine\n"
          and listing(folder) == ["frames"], "... is left as it was, and no PNG is written")


def pixel_digest(path):
    """SHA-256 of a PNG's pixels as RGB bytes: the same whatever zlib packed them."""
    _, _, rows = read_png(path)
    return hashlib.sha256(bytes(v for row in rows for px in row for v in px)).hexdigest()


# The gust's outputs before the other experiments came: its trace and last picture for
# seed 7 after 300 ticks. The gust's code path did not change, so neither may these.
GUST_TRACE_SHA256 = "c2aae39b9495f15c57d6448196ae4e3427dd3e24e3de10d18494585a5722fb66"
GUST_PIXELS_SHA256 = "0dbd27fb3c954f8a8fdb7607481b64b666b2b0793a6f484b79e124daa78e5583"


def test_the_gust_is_as_it_was(tmp):
    for extra in ([], ["--experiment", "gust"]):
        folder = os.path.join(tmp, "gust" + "-".join(extra))
        os.makedirs(folder)
        trace, png = os.path.join(folder, "trace.csv"), os.path.join(folder, "last.png")
        r = run("--headless", "--seed", "7", "--ticks", "300", "--trace", trace, "--png", png, *extra)
        check(r.returncode == 0, "gust %s: status %d %r" % (" ".join(extra), r.returncode, r.stderr))
        check(hashlib.sha256(open(trace, "rb").read()).hexdigest() == GUST_TRACE_SHA256,
              "gust %s: the trace is byte for byte the one from before" % " ".join(extra))
        check(pixel_digest(png) == GUST_PIXELS_SHA256, "gust %s: the picture is pixel for pixel the one from before"
              % " ".join(extra))


SET_UPS = {
    "wind": "wind_dx,wind_dy",
    "friction": "speed,friction",
    "attractor": "distance,energy",
}


def test_each_set_up_runs_the_same_every_time(tmp):
    for name, measures in SET_UPS.items():
        outputs = []
        for run_no, seed in enumerate(("1", "2")):  # the seed changes nothing here
            folder = os.path.join(tmp, "%s-%d" % (name, run_no))
            os.makedirs(folder)
            r = run("--headless", "--experiment", name, "--seed", seed, "--ticks", "40",
                    "--trace", os.path.join(folder, "trace.csv"), "--png", os.path.join(folder, "last.png"),
                    "--frames", os.path.join(folder, "frames"), "--gif", os.path.join(folder, "run.gif"))
            check(r.returncode == 0 and r.stderr == b"", "%s, seed %s: status %d %r" % (name, seed, r.returncode, r.stderr))
            files = {}
            for dirpath, _, names in os.walk(folder):
                for n in names:
                    files[os.path.relpath(os.path.join(dirpath, n), folder)] = open(os.path.join(dirpath, n), "rb").read()
            outputs.append(files)
        first = outputs[0]
        check(len([f for f in first if f.startswith("frames")]) == 40, "%s: 40 frames" % name)
        check(first == outputs[1], "%s: two runs, with different seeds, give the same bytes in every output" % name)

        lines = first["trace.csv"].decode().splitlines()
        check(lines[0] == "experiment,tick,time_ms,body,x,y,vx,vy,fx,fy,radius,mass,colour," + measures,
              "%s: the header names the experiment column and its two measures" % name)
        check(len(lines) == 1 + 41 * 5 and all(l.startswith(name + ",") for l in lines[1:]),
              "%s: five bodies for ticks 0 to 40, each row naming the experiment" % name)
        width, height, frames, _, _ = read_gif(os.path.join(tmp, "%s-0" % name, "run.gif"))
        check((width, height, len(frames)) == (WIDTH, HEIGHT, 40), "%s: the GIF has a frame per tick" % name)
        _, _, last = read_png(os.path.join(tmp, "%s-0" % name, "last.png"))
        check(last == frames[-1], "%s: the GIF's last frame is the last picture" % name)

    # What each set-up is there to show, read from its trace.
    def rows_of(name):
        lines = open(os.path.join(tmp, "%s-0" % name, "trace.csv")).read().splitlines()[1:]
        return [line.split(",") for line in lines]
    wind = rows_of("wind")
    at_rest = [r for r in wind if r[3] == "0"]
    check(all(r[4:6] == ["60", "60"] for r in at_rest), "wind: the body at rest stays where it was")
    check(all(r[6] == "1" for r in wind if r[3] == "2"), "wind: the body at speed 1 keeps it exactly")
    friction = rows_of("friction")
    # Started at 3 with mu g = 0.1: stopped after 30 ticks, or 31 where rounding leaves a crumb.
    speeds = [float(r[13]) for r in friction if r[3] == "0"]
    stop = speeds.index(0.0) if 0.0 in speeds else len(speeds)
    check(stop in (30, 31) and all(a > b for a, b in zip(speeds, speeds[1:stop + 1])) and set(speeds[stop:]) == {0.0},
          "friction: the slowest body's speed falls every tick to exactly 0 and stays: stopped at tick %d" % stop)
    attractor = rows_of("attractor")
    distances = [float(r[13]) for r in attractor if r[3] == "0"]
    check(max(distances) / min(distances) < 1.01, "attractor: the inner circular orbit keeps its radius")


def test_summary_without_outputs():
    # The bodies whose centre is in the drawing area after the last tick, as the trace has them.
    for ticks in [20, 300]:
        _, rows = read_trace(run("--headless", "--seed", str(SEED), "--ticks", str(ticks), "--trace", "-")
                             .stdout.decode())
        inside = sum(1 for r in rows if r["tick"] == ticks and 0 <= r["x"] < WIDTH and 0 <= r["y"] < HEIGHT)
        r = run("--headless", "--seed", str(SEED), "--ticks", str(ticks))
        expected = "%d ticks, %d.%d s of virtual time; %d of 10 bodies still in the drawing area\n" % (
            ticks, ticks // 10, ticks % 10, inside)
        check(r.returncode == 0 and r.stdout.decode() == expected and r.stderr == b"",
              "no output, %d ticks: the summary %r" % (ticks, r.stdout))
    check(inside < 10, "after 300 ticks some bodies have left: %d inside" % inside)


PROGRESS = re.compile(rb"\r\x1b\[Knimbrel: tick (\d+) of (\d+) \(\d+\.\d %\), \d+ ticks/s, (\d+ s|[\d:]+|\?) left")


def on_terminal(args, stop_after_line=False, stdout_too=False):
    """(status, what went to the terminal, stdout) of a run whose stderr (and stdout) is a terminal."""
    master, slave = pty.openpty()
    p = subprocess.Popen([PROGRAM] + args, env=without_display(), stdout=slave if stdout_too else subprocess.PIPE,
                         stderr=slave)
    os.close(slave)
    seen = b""
    while True:
        try:
            chunk = os.read(master, 4096)
        except OSError:  # the terminal's other end is closed: the program ended
            break
        if not chunk:
            break
        seen += chunk
        if stop_after_line and PROGRESS.search(seen):
            p.send_signal(signal.SIGINT)
            stop_after_line = False
    out = p.stdout.read() if p.stdout else b""
    p.wait(60)
    os.close(master)
    return p.returncode, seen, out


def test_progress_line():
    status, seen, _ = on_terminal(["--headless", "--ticks", "4294967295"], stop_after_line=True)
    lines = PROGRESS.findall(seen)
    check(lines and all(total == b"4294967295" and int(done) <= int(total) for done, total, _ in lines),
          "a long run on a terminal shows ticks done of all, the rate and the time left: %r" % seen[:120])
    check(status == -signal.SIGINT and seen.endswith(b"\r\x1b[K"), "... and Ctrl+C clears the line: %r" % seen[-20:])
    status, seen, out = on_terminal(["--headless", "--ticks", "200000"])
    check(status == 0 and PROGRESS.search(seen) and seen.endswith(b"\r\x1b[K")
          and out.startswith(b"200000 ticks,"), "a run that ends clears its line: %r" % seen[-40:])
    status, seen, _ = on_terminal(["--headless", "--ticks", "200000", "--png", "-"], stdout_too=True)
    check(status == 0 and b"PNG" in seen and not PROGRESS.search(seen),
          "no line on a terminal that an output goes to as well")


def main():
    test_answers_and_usage_errors()
    test_summary_without_outputs()
    test_progress_line()
    with tempfile.TemporaryDirectory() as tmp:
        test_a_run_of_twenty_ticks(tmp)
        test_the_gust_is_as_it_was(tmp)
        test_each_set_up_runs_the_same_every_time(tmp)
        test_outputs_that_cannot_be_written(tmp)
    return finish()


if __name__ == "__main__":
    sys.exit(main())
