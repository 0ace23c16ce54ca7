#!/usr/bin/env bash
# Makes the README's pictures with the built program: docs/dialog.png, the dialog under a
# virtual X server three seconds after Enter, docs/run.gif, ten seconds of a run without
# a display, and a few seconds of each fixed set-up: docs/wind.gif, friction.gif and
# attractor.gif.
#   bash scripts/pictures.sh [build-dir] [display-number]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
display=${2:-99}
work=$(mktemp -d)
pids=()
cleanup() {
    local pid
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# The server keeps its screen in a file (an X window dump): the picture is read from it.
Xvfb ":$display" -screen 0 1280x1024x24 -fbdir "$work" -nolisten tcp 2>"$work/xvfb.log" &
pids+=($!)
export DISPLAY=:$display
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

"$build/app/nimbrel" --seed 8 &
pids+=($!)
window=$(xdotool search --sync --name '^physics simulation$' | head -1)
xdotool windowfocus --sync "$window" key Return
xdotool mousemove 1279 1023   # the pointer out of the picture
sleep 3
eval "$(xdotool getwindowgeometry --shell "$window")"
python3 - "$work/Xvfb_screen0" docs/dialog.png "$X" "$Y" "$WIDTH" "$HEIGHT" <<'PY'
import sys
sys.path.insert(0, "tests/e2e")
import xwd
screen, out, x, y, w, h = sys.argv[1], sys.argv[2], *map(int, sys.argv[3:])
image = xwd.read(screen)
xwd.Image(w, h, [row[x:x + w] for row in image.pixels[y:y + h]]).write_png(out)
PY
xdotool windowfocus --sync "$window" key Escape

"$build/app/nimbrel" --headless --seed 8 --seconds 10 --gif docs/run.gif >/dev/null
"$build/app/nimbrel" --headless --experiment wind --seconds 10 --gif docs/wind.gif >/dev/null
"$build/app/nimbrel" --headless --experiment friction --seconds 8 --gif docs/friction.gif >/dev/null
"$build/app/nimbrel" --headless --experiment attractor --seconds 10 --gif docs/attractor.gif >/dev/null
ls -l docs/dialog.png docs/*.gif
