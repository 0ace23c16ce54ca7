#!/usr/bin/env bash
# Builds Nimbrel and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
nimbrel_ensure_packages "${NIMBREL_PACKAGES[@]}"

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)"
if [ -x build/app/nimbrel ]; then
    exec build/app/nimbrel "$@"
fi
echo "Built everything; the desktop program is not part of this build yet." >&2
