# Sourced by the build and test scripts: installs the Debian packages they need.
# Not root: print the exact install line and stop.
NIMBREL_PACKAGES=(cmake g++ make pkg-config libgtest-dev libgmock-dev libbenchmark-dev qt6-base-dev libpng-dev
                  libxcb1-dev libxcb-shm0-dev libglib2.0-dev xvfb xauth xdotool x11-apps x11-utils python3)
# The end-to-end test on Wayland: a compositor to run in Xvfb and Qt's Wayland plugin.
NIMBREL_PACKAGES+=(weston qt6-wayland)
# The fuzz build: clang, and libFuzzer with the sanitizer runtimes.
NIMBREL_PACKAGES+=(clang libclang-rt-14-dev)
# The package check: lintian, desktop-file-validate, file, dpkg-parsechangelog.
NIMBREL_PACKAGES+=(lintian desktop-file-utils file dpkg-dev)

nimbrel_ensure_packages() {
    local missing=()
    local p
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    if [ "$(id -u)" -ne 0 ]; then
        echo "Missing packages. Install them with:" >&2
        echo "  sudo apt-get install -y ${missing[*]}" >&2
        exit 1
    fi
    echo "Installing ${missing[*]} ..." >&2
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq || true
    apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}
