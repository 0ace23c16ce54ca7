# Sourced by the build and test scripts: installs the Debian packages they need.
# Not root: print the exact install line and stop.

# What building the program needs, and nothing more: scripts/run.sh installs only these.
NIMBREL_BUILD_PACKAGES=(cmake g++ make qt6-base-dev libpng-dev libgif-dev
                        libxcb1-dev libxcb-shm0-dev)

# What the tests, benchmarks, fuzzers and the package check need on top: scripts/test.sh
# installs these as well. A test that needs a package adds it here, with a line on why.
NIMBREL_TEST_PACKAGES=(libgtest-dev libgmock-dev libbenchmark-dev python3)
# The end-to-end tests under a virtual X server, driven and looked at from outside.
NIMBREL_TEST_PACKAGES+=(xvfb xauth xdotool x11-apps x11-utils)
# The end-to-end test on Wayland: a compositor to run in Xvfb and Qt's Wayland plugin.
NIMBREL_TEST_PACKAGES+=(weston qt6-wayland)
# libdbus launches a session bus through dbus-launch, where installed, for a program started
# without one: the end-to-end test checks that the program does not let it.
NIMBREL_TEST_PACKAGES+=(dbus-x11)
# The desktops the end-to-end tests run the program on, nested in Xvfb: X11 window managers,
# Wayland compositors, KWin's window decoration (without it KWin draws no title bar) and
# the X server KWin starts for X11 programs.
NIMBREL_TEST_PACKAGES+=(openbox xfwm4 mutter kwin-wayland kwin-style-breeze xwayland)
# A screen reader's interface: the session bus and the AT-SPI bus the accessibility test
# starts, and Debian's pyatspi client, which it runs with /usr/bin/python3. dbus brings
# dbus-send too, with which the desktop tests ask KWin to bring a minimised window back.
NIMBREL_TEST_PACKAGES+=(dbus at-spi2-core python3-pyatspi)
# The fuzz build: clang, and libFuzzer with the sanitizer runtimes.
NIMBREL_TEST_PACKAGES+=(clang libclang-rt-14-dev)
# The package check: lintian, desktop-file-validate, file, dpkg-parsechangelog,
# appstreamcli for the metainfo and man to render the manual page.
NIMBREL_TEST_PACKAGES+=(lintian desktop-file-utils file dpkg-dev appstream man-db)

NIMBREL_PACKAGES=("${NIMBREL_BUILD_PACKAGES[@]}" "${NIMBREL_TEST_PACKAGES[@]}")

nimbrel_ensure_packages() {
    local missing=()
    local p
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    if [ "$(id -u)" -ne 0 ]; then
        echo "Missing packages. Install them with:" >&2
        echo "  sudo apt-get install -y --no-install-recommends ${missing[*]}" >&2
        exit 1
    fi
    echo "Installing ${missing[*]} ..." >&2
    export DEBIAN_FRONTEND=noninteractive
    # Another install may hold the package manager's lock: wait for it rather than fail.
    local lock=(-o DPkg::Lock::Timeout=600)
    apt-get "${lock[@]}" update -qq || true
    apt-get "${lock[@]}" install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}
