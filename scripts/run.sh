#!/usr/bin/env bash
# Builds the desktop program (only it and what it installs: no tests, no benchmarks) and
# starts it. Without a display it runs the experiment without a window for 10 s of
# virtual time instead, into an animated picture, build/nimbrel-run.gif.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
nimbrel_ensure_packages "${NIMBREL_BUILD_PACKAGES[@]}"

# A build folder of its own is configured without the tests, whose packages this script
# does not install; one that scripts/test.sh made keeps its settings.
tests=()
[ -f build/CMakeCache.txt ] || tests=(-DNIMBREL_BUILD_TESTS=OFF)
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo "${tests[@]}" >/dev/null
cmake --build build -j "$(nproc)" --target nimbrel

# Whether a local X server listens on display number $1: its socket file, or the
# abstract socket of the same name.
x_server_listens() {
    [ -S "/tmp/.X11-unix/X$1" ] || grep -q " @/tmp/.X11-unix/X$1\$" /proc/net/unix 2>/dev/null
}

# The program checks the display itself, but its hint names the installed command; from
# the repository the command is a different one.
display_reachable() {
    [ -n "${QT_QPA_PLATFORM:-}" ] && return 0  # an explicit choice: the program judges it
    local wayland=${WAYLAND_DISPLAY:-} x11=${DISPLAY:-}
    if [ -n "$wayland" ]; then
        [ "${wayland#/}" = "$wayland" ] && wayland=${XDG_RUNTIME_DIR:-}/$wayland
        [ -S "$wayland" ] && return 0
    fi
    case $x11 in
        "") return 1 ;;
        /*) return 0 ;;
        *:*) ;;
        *) return 1 ;;
    esac
    local host=${x11%:*} number=${x11##*:}
    [ -n "$host" ] && [ "$host" != unix ] && return 0  # a remote server: left to the program
    number=${number%%.*}
    [ -n "$number" ] && x_server_listens "$number"
}

# Without a display the run still shows something: ten seconds of the experiment, drawn
# without a window into an animated picture.
if ! display_reachable; then
    gif=build/nimbrel-run.gif
    build/app/nimbrel --headless --seconds 10 --gif "$gif" >/dev/null
    if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
        echo "nimbrel: no display (neither DISPLAY nor WAYLAND_DISPLAY is set), so the experiment ran 10 s without a window." >&2
    else
        echo "nimbrel: cannot connect to the display (DISPLAY=${DISPLAY:-}, WAYLAND_DISPLAY=${WAYLAND_DISPLAY:-}), so the experiment ran 10 s without a window." >&2
    fi
    echo "The run is in $gif; to see the dialog, run it on a desktop or under a virtual X server: xvfb-run -a build/app/nimbrel" >&2
    exit 0
fi
exec build/app/nimbrel "$@"
